// The key positions an online game takes from the other page: the keys of a 101-key PC
// keyboard in scan code set 1. Anything else in a message is refused before it reaches the game.
#pragma once

#include "pc/keyboard/bios_keystrokes.h"

namespace host::online {

// Plain keys 01h..53h (Esc to the keypad's period) and F11, F12; grey keys (behind E0h) Enter,
// Ctrl, /, Alt and the cursor block.
bool InKeyTable(pc::KeyPosition key);

}  // namespace host::online
