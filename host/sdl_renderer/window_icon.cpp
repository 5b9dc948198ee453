#include "host/sdl_renderer/window_icon.h"

#include <vector>

#include "icon/pig_head.h"

namespace sdlhost {
namespace {

// Desktops scale it to what they show; 64 pixels keep the snout and eyes sharp in a title bar.
constexpr int IconPixels = 64;

}  // namespace

void SetPigIcon(SDL_Window* window) {
  std::vector<icon::Rgba> pixels = icon::DrawPigHead(IconPixels);
  static_assert(sizeof(icon::Rgba) == 4);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), IconPixels, IconPixels, 32, IconPixels * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;  // a window without an icon is still a window
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace sdlhost
