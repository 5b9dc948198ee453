#include "host/core/host_input.h"

#include <algorithm>

#include "host/events/intro_skip.h"
#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"

namespace host {
namespace {

constexpr char32_t Delete = U'\x7f';

// Whether the key's cap shows a letter of the Latin alphabet.
bool LetterKey(const events::KeyEvent& key) {
  if (key.label.size() != 1) return false;
  const char c = key.label[0];
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

pc::KeyPosition GamePosition(const events::KeyEvent& key) {
  return LetterKey(key) ? pc::KeyPosition{pc::scan::OfLetter(key.label[0]), false} : key.position;
}

bool IsTypedCharacter(std::string_view text) {
  size_t i = 0;
  const char32_t ch = pc::NextUtf8(text, i);
  return !text.empty() && i == text.size() && ch >= U' ' && ch != Delete;
}

HostInput::KeyOutcome HostInput::Key(const events::KeyEvent& key) {
  if (IntroPlaying()) {
    if (events::KeySkipsIntro(key)) intro_->Skip();
    return KeyOutcome::Intro;
  }
  if (key.down && key.pause_key && key.modifiers.ctrl) {
    hands_.Break();
    return KeyOutcome::Break;
  }
  const bool brings_text = IsTypedCharacter(key.text);
  const bool types_text = brings_text || key.text_follows || LetterKey(key);
  const pc::KeyPosition position = GamePosition(key);
  if (position.make_code == 0) {
    // A character with no key of a PC keyboard (typed through a layout or a compose key).
    if (key.down && brings_text) hands_.Text(key.text);
    return brings_text ? KeyOutcome::Game : KeyOutcome::None;
  }
  if (!key.down) {
    hands_.KeyUp(position);
    std::erase(held_keys_, position);
    return KeyOutcome::Game;
  }
  if (std::find(held_keys_.begin(), held_keys_.end(), position) == held_keys_.end())
    held_keys_.push_back(position);
  if (key.locks.known) hands_.SetLocks(key.locks.caps_lock, key.locks.num_lock);
  hands_.KeyDown(position, types_text ? pc::CharacterFrom::Text : pc::CharacterFrom::Table);
  if (brings_text) hands_.Text(key.text);
  return KeyOutcome::Game;
}

void HostInput::Text(std::string_view utf8) {
  if (IntroPlaying()) return;
  hands_.Text(utf8);
}

void HostInput::Button(uint16_t button_bit, bool down) {
  if (IntroPlaying()) {
    if (events::ButtonSkipsIntro(down)) intro_->Skip();
    return;
  }
  hands_.Button(button_bit, down);
}

void HostInput::PadButton(pads::PadId pad, pads::Button button, bool down) {
  if (IntroPlaying()) {
    // Any pad button skips the intro, as a key or a click does; it plays for no one yet.
    if (events::ButtonSkipsIntro(down)) intro_->Skip();
    return;
  }
  hands_.PadButton(pad, button, down);
}

// Every button goes up, also one a pad holds as the mouse's: a release of a button that is up
// changes nothing.
void HostInput::FocusLost() {
  for (const pc::KeyPosition& k : held_keys_) hands_.KeyUp(k);
  held_keys_.clear();
  for (uint16_t bit : {pc::LeftButton, pc::RightButton, pc::MiddleButton})
    hands_.Button(bit, false);
}

}  // namespace host
