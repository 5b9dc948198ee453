// A window of ours (the game's, the intro player's) where a placement puts it: at its position,
// centred without one, of its size, resizable, in borderless full screen when it says so.
#pragma once

#include <SDL.h>

#include "host/desktop/window_placement.h"

namespace sdlhost {

// Null, with SDL's reason in SDL_GetError, when the window cannot be made.
SDL_Window* CreatePlacedWindow(const char* title, const desktop::WindowPlacement& placement);

}  // namespace sdlhost
