// Where every host's keys enter the PC: a key's position going down or up, and text from a
// desktop. It keeps the shift state as the BIOS does (Shift, Ctrl and Alt while their keys are
// held, Caps Lock and Num Lock turned by each press), sends the key's code to port 60h and puts
// the key's keystroke into the BIOS buffer by the table of pc/keyboard/bios_keystrokes.h.
//
// A desktop whose layout puts other characters on the keys than a US keyboard types them as
// text after the key: such a key goes down with CharacterFrom::Text, and its keystroke then
// takes the character of that text, with the key's scan code. With Ctrl or the left Alt held
// the table decides (Ctrl+A is 01h, Alt+A character 0) and text that a desktop sends for the
// key all the same is dropped; the right Alt (AltGr, on some desktops Ctrl with it) types a
// layout's third character of a key, which comes as text.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/keyboard/bios_keystrokes.h"
#include "pc/keyboard/keyboard.h"

namespace pc {

enum class CharacterFrom {
  Table,  // the key's keystroke is the table's (a script, a test, a US keyboard)
  Text,   // a desktop brings the key's character as text right after the key
};

class KeyEntry {
 public:
  explicit KeyEntry(Keyboard& keyboard) : keyboard_(keyboard) {}

  // A key went down (a press; no typematic repeats) or up.
  void KeyDown(KeyPosition key, CharacterFrom from = CharacterFrom::Table);
  void KeyUp(KeyPosition key);
  // Text from a desktop, UTF-8: each character that code page 437 has goes into the buffer
  // (with the scan code of a key waiting for its text, else 0); others are dropped.
  void Text(std::string_view utf8);
  // One character of such text, already in code page 437.
  void TextCharacter(uint8_t cp437);
  // Ctrl+Break: empties the buffer and raises the break flag.
  void Break() { keyboard_.Break(); }
  // The desktop's locks when the host starts.
  void SetLocks(bool caps_lock, bool num_lock);

  const ShiftState& Shifts() const { return shifts_; }

 private:
  // Keeps Shift, Ctrl and Alt held or not; false for any other key.
  bool Hold(KeyPosition key, bool down);

  Keyboard& keyboard_;
  ShiftState shifts_;
  bool left_shift_ = false, right_shift_ = false;
  bool left_ctrl_ = false, right_ctrl_ = false;
  bool left_alt_ = false, right_alt_ = false;
  uint8_t text_scan_code_ = 0;  // the key whose character the next text brings
  bool swallow_text_ = false;   // the key's keystroke came from the table: its text is not
};

}  // namespace pc
