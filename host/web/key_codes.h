// How the page's keys reach the PC's keyboard: letter keys by the label on the player's keyboard
// (KeyboardEvent.key, so Y, N, H and C are where the player sees them on any layout), all other
// keys by their position (KeyboardEvent.code) on a US keyboard, as set-1 make codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace webhost {

struct PageKey {
  uint8_t make_code = 0;  // 0: the key has no place on a PC keyboard
  bool grey = false;
  uint8_t control_character = 0;  // Enter, Esc, Backspace, Tab: the character the key types
};

PageKey MapPageKey(std::string_view code, std::string_view key);
// The KeyboardEvent.code of the key at a set-1 position, for test input; empty when none.
std::string_view CodeOf(uint8_t make_code, bool grey);
bool IsModifier(uint8_t make_code);

}  // namespace webhost
