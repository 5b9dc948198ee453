// What the game shows and waits for, as the host core knows it: the one place that says how.
// The game tells nobody what it waits for (it is the program it is), so each fact below is read
// from what a player sees, or from a device the game uses, never from a host's guess:
//   graphics mode     the video mode (the race and its result screen; text mode otherwise)
//   pointer shown     the mouse driver's cursor is on: the game reads the mouse then
//                     (the setup screen's words and skill arrows)
//   waits for a line  the console reads a line (a player's name)
//   quit prompt       in graphics mode the race's quit prompt stands where the race puts it:
//                     the prompt's box holds its text colour on black and nothing else; the
//                     race draws nothing there itself, and puts the prompt away when answered
//   waits for Enter   in text mode the skill screen's hint stands (only Enter ends that screen)
//   waits for any key in text mode the instructions' last line stands and no line is read;
//                     in graphics mode the race is over (its result screen, the game's
//                     RaceOver flag)
// Every fact but the last is read under the devices' locks, from any thread; the race's end is
// the game's own state and is read on the game's thread only (where a host runs the game on
// its own thread, as the page does).
#pragma once

#include "host/core/pad_players.h"
#include "pc/machine/machine.h"

namespace host {

struct ScreenView {
  bool graphics_mode = false;
  bool pointer_shown = false;
  bool waits_for_line = false;
  bool quit_prompt = false;
  bool waits_for_enter = false;
  bool start_prompt = false;  // the instructions' "Press any key" in text mode
};

// The facts read from the screen and the devices: from any thread.
ScreenView ViewScreen(pc::Machine& machine);

struct GameView : ScreenView {
  bool waits_for_any_key = false;  // the instructions' last line, or the race's result screen
  // Keys a touch player cannot type that the game waits for now, for on-screen controls.
  bool wants_enter = false;   // the skill screen, "Press any key"-like waits
  bool wants_esc = false;     // the race runs: Esc opens the quit prompt
  bool wants_yes_no = false;  // the quit prompt
};

// Every fact, the race's end included: on the game's thread only.
GameView ViewGame(pc::Machine& machine);

// Where the setup screen's words (Human, Computer) and skill arrows stand, for a player who
// points at them with a pad.
pads::PointerTargets SetupPointerTargets();

}  // namespace host
