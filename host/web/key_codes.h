// How the page's keys reach the PC's keyboard: letter keys by the label on the player's keyboard
// (KeyboardEvent.key, so Y, N, H and C are where the player sees them on any layout), all other
// keys by their position (KeyboardEvent.code) on a US keyboard, as set-1 make codes.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/keyboard/bios_keystrokes.h"

namespace webhost {

// The key's position; make code 0 when the key has no place on a PC keyboard.
pc::KeyPosition MapPageKey(std::string_view code, std::string_view key);
// The KeyboardEvent.code of the key at a set-1 position, for test input; empty when none.
std::string_view CodeOf(pc::KeyPosition key);

}  // namespace webhost
