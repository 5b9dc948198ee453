// What the BIOS keyboard interrupt puts into its buffer for a key going down: the keystroke
// (character and scan code) of a set-1 key position under the shift state, as the standard
// read of the buffer (INT 16h function 0) returns it. Keys without a keystroke (the shift
// keys, the locks, Alt with a key the BIOS gives nothing for) give none.
//
// Facts kept (IBM PC/AT Technical Reference, BIOS keyboard tables; Ralf Brown's Interrupt
// List, INT 16h, "scan codes"):
// - Letters type their lower case, with Shift or Caps Lock (not both) their capital; Ctrl with
//   a letter types its control code 01h..1Ah; Alt with a letter gives character 0.
// - Ctrl with a few symbols types the ASCII control codes (Ctrl+[ 1Bh, Ctrl+\ 1Ch, Ctrl+] 1Dh,
//   Ctrl+6 1Eh, Ctrl+- 1Fh, Ctrl+2 00h); Ctrl+Enter is 0Ah, Ctrl+Backspace 7Fh.
// - Alt with a digit, - or = gives character 0 and the scan codes 78h..83h.
// - F1..F10 give character 0 and scan codes 3Bh..44h, with Shift 54h..5Dh, with Ctrl 5Eh..67h,
//   with Alt 68h..71h; F11 and F12 85h/86h, 87h/88h, 89h/8Ah, 8Bh/8Ch.
// - The keypad's keys are digits while Num Lock or Shift (not both) is on, else the cursor
//   keys with character 0; its grey twins (E0h keys) are always the cursor keys.
// - The grey Enter and / are read as their plain keys (0Dh with scan code 1Ch, '/' with 35h).
#pragma once

#include <cstdint>
#include <optional>

#include "pc/keyboard/keyboard.h"

namespace pc {

struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
};

// A key's position: its set-1 make code, and whether it is a grey key (sent behind E0h).
struct KeyPosition {
  uint8_t make_code = 0;
  bool grey = false;
  bool operator==(const KeyPosition&) const = default;
};

std::optional<Keystroke> BiosKeystroke(KeyPosition key, const ShiftState& shifts);

// The character that the key types unshifted and with Shift on a US keyboard (code page 437; 0
// for none), without Ctrl, Alt or the locks.
uint8_t UsCharacter(KeyPosition key, bool shift);

// The position and Shift with which a US keyboard types `character` (32..126, or the control
// codes of Enter, Esc, Backspace and Tab); nullopt for anything else.
struct TypedBy {
  KeyPosition key;
  bool shift = false;
};
std::optional<TypedBy> UsKeyFor(uint8_t character);

}  // namespace pc
