#include "host/sdl_renderer/placed_window.h"

namespace sdlhost {

SDL_Window* CreatePlacedWindow(const char* title, const desktop::WindowPlacement& placement) {
  const int x = placement.has_position ? placement.x : SDL_WINDOWPOS_CENTERED;
  const int y = placement.has_position ? placement.y : SDL_WINDOWPOS_CENTERED;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(title, x, y, placement.width, placement.height, flags);
}

}  // namespace sdlhost
