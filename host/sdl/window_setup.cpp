/*
 * Gets the program's folder and the desktop's screens from SDL, and leaves the choice of placement
 * to desktop::ChoosePlacement.
 */
#include "host/sdl/window_setup.h"

#include <SDL.h>

#include "host/desktop/command_name.h"
#include "host/sdl_renderer/placed_window.h"

namespace sdlhost {

std::string ProgramFolder() {
  std::string dir;
  // SDL_GetBasePath can return null, which leaves the result empty; otherwise the caller must free
  // the string.
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

desktop::WindowPlacement OpeningPlacement(const desktop::WindowSettings& settings,
                                          const desktop::WindowOptions& options) {
  const desktop::ChosenPlacement chosen =
      desktop::ChoosePlacement(settings.window, options, DesktopScreens());
  if (!chosen.note.empty()) desktop::Warn(chosen.note);
  return chosen.placement;
}

}  // namespace sdlhost
