// What a player's hands did on their own device, in the shape the host core takes input (keys
// by position, text, the pointer, mouse buttons, pad buttons), stamped with the machine moment
// at which both machines of an online game apply it.
//
// Ranges: a key is a set-1 make code with its grey flag (only positions of the key table,
// host/core/online/key_table.h); a pointer position is a fraction of the picture's width and
// height in units of 1/65536 (0..65535); a mouse button is a driver button bit (1, 2 or 4);
// moments are microseconds of machine time since switch-on.
#pragma once

#include <cstdint>

#include "host/events/pad_buttons.h"
#include "pc/keyboard/bios_keystrokes.h"

namespace host::online {

// Whose hands: the page that invited plays Player 1 (the lower pig), the friend Player 2.
enum class Player : uint8_t { One = 1, Two = 2 };

inline constexpr int PointerFractionUnits = 65536;

struct HandInput {
  enum class Kind : uint8_t { KeyDown = 1, KeyUp, Text, Pointer, Button, PadButton, Break };
  Kind kind = Kind::KeyDown;
  pc::KeyPosition key;        // KeyDown, KeyUp
  bool text_follows = false;  // KeyDown: the key's character comes as the Text right after it
  bool caps_lock = false;     // KeyDown: the device's locks as the key went down
  bool num_lock = false;
  char32_t character = 0;                     // Text: a code point that code page 437 has
  uint16_t fx = 0, fy = 0;                    // Pointer
  uint16_t button = 0;                        // Button
  pads::Button pad_button = pads::Button::A;  // PadButton
  bool down = false;                          // Button, PadButton

  bool operator==(const HandInput&) const = default;

  static HandInput KeyDown(pc::KeyPosition key, bool text_follows = false) {
    HandInput in;
    in.key = key;
    in.text_follows = text_follows;
    return in;
  }
  static HandInput KeyUp(pc::KeyPosition key) {
    HandInput in;
    in.kind = Kind::KeyUp;
    in.key = key;
    return in;
  }
  static HandInput Text(char32_t character) {
    HandInput in;
    in.kind = Kind::Text;
    in.character = character;
    return in;
  }
  static HandInput Pointer(uint16_t fx, uint16_t fy) {
    HandInput in;
    in.kind = Kind::Pointer;
    in.fx = fx;
    in.fy = fy;
    return in;
  }
  static HandInput MouseButton(uint16_t bit, bool down) {
    HandInput in;
    in.kind = Kind::Button;
    in.button = bit;
    in.down = down;
    return in;
  }
  static HandInput Pad(pads::Button button, bool down) {
    HandInput in;
    in.kind = Kind::PadButton;
    in.pad_button = button;
    in.down = down;
    return in;
  }
  static HandInput CtrlBreak() {
    HandInput in;
    in.kind = Kind::Break;
    return in;
  }
};

// An input with the moment both machines apply it and the player whose hands made it.
struct StampedInput {
  int64_t moment_us = 0;
  Player player = Player::One;
  HandInput input;

  bool operator==(const StampedInput&) const = default;
};

}  // namespace host::online
