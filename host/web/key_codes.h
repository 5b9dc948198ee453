// Where the page's keys sit: a key's KeyboardEvent.code as its position on a US keyboard, a set-1
// make code. (The host core takes letter keys by their cap, KeyboardEvent.key.)
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/keyboard/bios_keystrokes.h"

namespace webhost {

// The key's position; make code 0 when the key has no place on a PC keyboard.
pc::KeyPosition PositionOfCode(std::string_view code);
// The KeyboardEvent.code of the key at a set-1 position, for test input; empty when none.
std::string_view CodeOf(pc::KeyPosition key);

}  // namespace webhost
