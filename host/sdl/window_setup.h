// Where the window opens: as it was last closed (its place, size and full-screen state in the
// settings), changed by the command line, fitted to the screen; and the folder of this program,
// where the game finds the intro player and its animation.
#pragma once

#include <string>

#include "host/desktop/window_options.h"
#include "host/desktop/window_placement.h"
#include "host/desktop/window_settings.h"

namespace sdlhost {

std::string ProgramFolder();
// As the window was last closed (`settings`), changed by `options`, fitted to the desktop's
// screens; a placement that had to be changed says so in one line.
desktop::WindowPlacement OpeningPlacement(const desktop::WindowSettings& settings,
                                          const desktop::WindowOptions& options);

}  // namespace sdlhost
