#include "pc/keyboard/key_entry.h"

#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"

namespace pc {

bool KeyEntry::Hold(KeyPosition key, bool down) {
  bool* held = nullptr;
  if (key.make_code == scan::LeftShift) held = &left_shift_;
  if (key.make_code == scan::RightShift) held = &right_shift_;
  if (key.make_code == scan::Ctrl) held = key.grey ? &right_ctrl_ : &left_ctrl_;
  if (key.make_code == scan::Alt) held = key.grey ? &right_alt_ : &left_alt_;
  if (!held) return false;
  *held = down;
  shifts_.shift = left_shift_ || right_shift_;
  shifts_.ctrl = left_ctrl_ || right_ctrl_;
  shifts_.alt = left_alt_ || right_alt_;
  return true;
}

void KeyEntry::KeyDown(KeyPosition key, CharacterFrom from) {
  keyboard_.KeyEvent(key.make_code, key.grey, true);
  if (Hold(key, true)) return;
  if (key.make_code == scan::CapsLock) shifts_.caps_lock = !shifts_.caps_lock;
  if (key.make_code == scan::NumLock) shifts_.num_lock = !shifts_.num_lock;
  text_scan_code_ = 0;
  swallow_text_ = false;
  const auto keystroke = BiosKeystroke(key, shifts_);
  const auto plain = BiosKeystroke(key, {});
  const bool typing_key = from == CharacterFrom::Text && plain && plain->character >= ' ';
  if (typing_key && !((shifts_.ctrl || shifts_.alt) && !right_alt_)) {
    // Its character is the desktop's.
    text_scan_code_ = plain->scan_code;
    return;
  }
  // Ctrl or Alt with a typing key: the table's keystroke; the text some desktops send for it
  // all the same is not the PC's.
  swallow_text_ = typing_key;
  if (keystroke) keyboard_.PushKeystroke(*keystroke);
}

void KeyEntry::KeyUp(KeyPosition key) {
  keyboard_.KeyEvent(key.make_code, key.grey, false);
  swallow_text_ = false;  // a desktop sends a key's text before the key comes up
  Hold(key, false);
}

void KeyEntry::Text(std::string_view utf8) {
  if (swallow_text_) {
    swallow_text_ = false;
    return;
  }
  for (size_t i = 0; i < utf8.size();) {
    const int ch = UnicodeToCp437(NextUtf8(utf8, i));
    if (ch > 0) TextCharacter(static_cast<uint8_t>(ch));
  }
}

void KeyEntry::TextCharacter(uint8_t cp437) {
  keyboard_.PushKeystroke({cp437, text_scan_code_});
  text_scan_code_ = 0;
}

void KeyEntry::SetLocks(bool caps_lock, bool num_lock) {
  shifts_.caps_lock = caps_lock;
  shifts_.num_lock = num_lock;
}

}  // namespace pc
