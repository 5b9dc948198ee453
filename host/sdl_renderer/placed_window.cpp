#include "host/sdl_renderer/placed_window.h"

#include "host/sdl_renderer/window_icon.h"

namespace sdlhost {

void NameTheProgram() {
  // SDL reads these from the environment; the intro player inherits them from the game.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", WindowClass, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, WindowClass);
}

std::vector<desktop::Screen> DesktopScreens() {
  std::vector<desktop::Screen> screens;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect whole, usable;
    if (SDL_GetDisplayBounds(i, &whole) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = whole;
    screens.push_back(
        {{whole.x, whole.y, whole.w, whole.h}, {usable.x, usable.y, usable.w, usable.h}});
  }
  return screens;
}

SDL_Window* OpenPlacedWindow(const char* title, const desktop::WindowPlacement& asked) {
#ifdef _WIN32
  const desktop::WindowPlacement& placement = asked;  // Windows centres a window with its frame
#else
  // X window managers put the frame where a window asks to be: centred by us, it stays whole
  // on the screen's usable area.
  const std::vector<desktop::Screen> screens = DesktopScreens();
  const desktop::WindowPlacement placement =
      screens.empty() ? asked : desktop::CentredIn(asked, screens.front().usable);
#endif
  const int x = placement.has_position ? placement.x : SDL_WINDOWPOS_CENTERED;
  const int y = placement.has_position ? placement.y : SDL_WINDOWPOS_CENTERED;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(title, x, y, placement.width, placement.height, flags);
  if (window) SetPigIcon(window);
  return window;
}

}  // namespace sdlhost
