// Every exit code a program of Grunzel ends with, in one place: the window, the page, the
// simulator and the intro player give the same reason the same number, and the page's script
// reads them from here (test_exports.cpp hands them over).
#pragma once

#include "pc/console/console.h"

namespace host::exit_codes {

// The game ended by itself (or the player closed its window); the intro played to its end or
// was skipped.
inline constexpr int Ended = 0;
// The window found no display; the intro player could not play its file.
inline constexpr int Failed = 1;
// A command line that is not understood, or test input that cannot be read.
inline constexpr int Usage = 2;
// An online game's session ended it (a desync, a refused message).
inline constexpr int SessionEnded = 3;
// A script's wait for the screen gave up, or the simulator's time limit passed (as timeout(1)).
inline constexpr int TimedOut = 124;
// The simulator could not write an output file whole.
inline constexpr int OutputFailed = 125;
// Ended by a signal: this plus the signal's number, as a shell reports it.
inline constexpr int SignalBase = 128;
// Ctrl+Break ended the game: what the machine's DOS gives a program it ends so.
inline constexpr int Break = pc::BreakExitCode;

}  // namespace host::exit_codes
