#include "host/sdl_renderer/window_icon.h"

#include "icon/window_icon.h"

namespace sdlhost {

void SetPigIcon(SDL_Window* window) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(icon::WindowIconRgba), icon::WindowIconPixels, icon::WindowIconPixels,
      32, icon::WindowIconPixels * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;  // a window without an icon is still a window
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace sdlhost
