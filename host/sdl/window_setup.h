// Where the window opens and what it keeps for the next start: its place, size and full-screen
// state in the settings file, changed by the command line; and the folder of this program, where
// the game finds the intro player and its animation.
#pragma once

#include <string>

#include "host/desktop/window_options.h"
#include "host/desktop/window_placement.h"

namespace sdlhost {

std::string ProgramFolder();
// As the window was last closed, changed by `options`; a settings file that cannot be read
// gives the defaults and one warning line.
desktop::WindowPlacement OpeningPlacement(const desktop::WindowOptions& options);
void KeepPlacement(const desktop::WindowPlacement& placement);

}  // namespace sdlhost
