// Lines of the script language (docs/sim.md) for what a host's input did, so that a session of a
// real host can be written down and replayed by grunzel-sim: the way back of ParseScript for the
// steps that a player's input makes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/events/pad_buttons.h"
#include "pc/keyboard/bios_keystrokes.h"

namespace script {

std::string ClockLine(int64_t seconds);
// `wait-us US`; empty for no time.
std::string WaitLine(int64_t us);
// `press KEY` (with `text` when the character comes as the text that follows) or `release KEY`;
// a key without a name of its own by its code (code-HH, code-eHH).
std::string KeyLine(pc::KeyPosition key, bool down, bool from_text = false);
std::string TextLine(std::string_view utf8);
std::string LocksLine(bool caps_lock, bool num_lock);
std::string CtrlBreakLine(bool ctrl_held);
std::string PointerLine(int x, int y);
std::string ButtonLine(uint16_t button_bit, bool down);
std::string PadConnectLine(int pad);
std::string PadDisconnectLine(int pad);
std::string PadButtonLine(int pad, host::pads::Button button, bool down);

}  // namespace script
