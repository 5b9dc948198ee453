// Opening one of our windows (the game's, the intro player's) where a placement says, as one
// program to the desktop: the same window class and the pig's icon, so that a dock shows one
// entry for the game and its intro.
#pragma once

#include <SDL.h>

#include <vector>

#include "host/desktop/window_fit.h"
#include "host/desktop/window_placement.h"

namespace sdlhost {

// The window class both programs' windows carry (the desktop entry's StartupWMClass).
inline constexpr char WindowClass[] = "Grunzel";

// Before SDL_Init: the class and name SDL gives our windows, unless the user chose others.
void NameTheProgram();

// The desktop's screens, the first the one a centred window opens on; empty when SDL tells none.
std::vector<desktop::Screen> DesktopScreens();

// A resizable window at `placement` (centred when it has no position; filling its screen when
// fullscreen) with the pig's icon; nullptr, with SDL's reason, when none can be opened.
SDL_Window* OpenPlacedWindow(const char* title, const desktop::WindowPlacement& placement);

}  // namespace sdlhost
