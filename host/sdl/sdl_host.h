// The real host: the game in a window. The game runs on its own thread, exactly as the program
// it is; the calling thread owns the window, the input and the audio device.
#pragma once

#include <string>

#include "host/desktop/window_options.h"

namespace sdlhost {

// Opens the window (where it was last closed, changed by `options`), runs the game and
// returns the program's exit code (host/events/exit_codes.h): the game's own, 0 when the player
// closed the window, 1 without a display, 2 for test input that cannot be read and 124 when a
// wait of the test input timed out. The window's place is kept for the next start.
// With `record_path` the game's input is written there at the end, as a script that
// grunzel-sim replays.
int RunGrunzel(const desktop::WindowOptions& options, const std::string& record_path = "");

}  // namespace sdlhost
