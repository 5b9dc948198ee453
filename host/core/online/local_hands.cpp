/*
 * Turns a device's keys, text, pointer, buttons and pad into HandInputs and gives them to the
 * lockstep through Make, which returns the stamped moment. Presses go through Press, which works
 * out the earliest moment for the release; that moment is kept with what is held and handed back
 * to Make when the release comes. ReleaseAll and PadDisconnected work from the same records, so
 * they let go only of what is still held.
 */
#include "host/core/online/local_hands.h"

#include <algorithm>
#include <cmath>

#include "host/core/online/key_table.h"
#include "pc/fonts/cp437.h"
#include "pc/mouse/mouse_driver.h"

namespace host::online {
namespace {

uint16_t FractionUnits(double f) {
  const double units = std::floor(std::clamp(f, 0.0, 1.0) * PointerFractionUnits);
  // A fraction of 1.0 gives 65536 units, one more than 16 bits hold, so it is capped at 65535; 0.5
  // gives 32768.
  return static_cast<uint16_t>(std::min(units, double(PointerFractionUnits - 1)));
}

// The place of a driver button bit in the table of the three buttons.
int ButtonIndex(uint16_t bit) {
  return bit == pc::LeftButton ? 0 : bit == pc::RightButton ? 1 : 2;
}

template <typename T>
auto Held(std::vector<std::pair<T, int64_t>>& held, const T& what) {
  return std::find_if(held.begin(), held.end(), [&](const auto& h) { return h.first == what; });
}

}  // namespace

void LocalHands::KeyDown(pc::KeyPosition key, pc::CharacterFrom from) {
  if (!InKeyTable(key)) return;
  HandInput in = HandInput::KeyDown(key, from == pc::CharacterFrom::Text);
  in.caps_lock = caps_lock_;
  in.num_lock = num_lock_;
  int64_t release_after = 0;
  Press(in, release_after);
  const auto held = Held(keys_held_, key);
  if (held == keys_held_.end()) {
    keys_held_.push_back({key, release_after});
  } else {
    // A repeated KeyDown of a held key is sent again, and its release then has to wait for the
    // latest press.
    held->second = release_after;
  }
}

void LocalHands::KeyUp(pc::KeyPosition key) {
  if (!InKeyTable(key)) return;
  const auto held = Held(keys_held_, key);
  // A release without a recorded press is still sent, with 0 as a bound that holds nothing back.
  int64_t not_before = 0;
  if (held != keys_held_.end()) {
    not_before = held->second;
    keys_held_.erase(held);
  }
  Make(HandInput::KeyUp(key), not_before);
}

void LocalHands::Text(std::string_view utf8) {
  constexpr char32_t Delete = 0x7F;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = pc::NextUtf8(utf8, i);
    if (c >= U' ' && c != Delete && pc::UnicodeToCp437(c) >= 0) Make(HandInput::Text(c));
  }
}

void LocalHands::SetLocks(bool caps_lock, bool num_lock) {
  caps_lock_ = caps_lock;
  num_lock_ = num_lock;
}

void LocalHands::PointerToFraction(double fx, double fy) {
  Make(HandInput::Pointer(FractionUnits(fx), FractionUnits(fy)));
}

void LocalHands::Button(uint16_t button_bit, bool down) {
  int64_t& release_after = button_release_after_us_[ButtonIndex(button_bit)];
  if (down) {
    buttons_held_ |= button_bit;
    Press(HandInput::MouseButton(button_bit, true), release_after);
  } else {
    buttons_held_ &= static_cast<uint16_t>(~button_bit);
    // Taking the bound out leaves 0, so a further release without a press is not held back by an
    // old one.
    Make(HandInput::MouseButton(button_bit, false), std::exchange(release_after, 0));
  }
}

int LocalHands::PadConnected(pads::PadId pad) {
  if (pad_) return 0;
  pad_ = pad;
  return static_cast<int>(lockstep_.Me());
}

void LocalHands::PadDisconnected(pads::PadId pad) {
  if (pad_ != pad) return;
  // The list is emptied as it is read, so the next pad starts with nothing held.
  for (const auto& [button, after] : std::exchange(pad_buttons_held_, {}))
    Make(HandInput::Pad(button, false), after);
  pad_.reset();
}

void LocalHands::PadButton(pads::PadId pad, pads::Button button, bool down) {
  if (pad_ != pad) return;
  const auto held = Held(pad_buttons_held_, button);
  // Unlike a key, a pad button repeats nothing: a second press while held, or a release while up,
  // sends no input.
  if (down == (held != pad_buttons_held_.end())) return;  // no change
  if (down) {
    int64_t release_after = 0;
    Press(HandInput::Pad(button, true), release_after);
    pad_buttons_held_.push_back({button, release_after});
  } else {
    Make(HandInput::Pad(button, false), held->second);
    pad_buttons_held_.erase(held);
  }
}

void LocalHands::ReleaseAll() {
  for (const auto& [key, after] : std::exchange(keys_held_, {})) Make(HandInput::KeyUp(key), after);
  for (uint16_t bit : {pc::LeftButton, pc::RightButton, pc::MiddleButton}) {
    // Button clears the bit itself and applies the release bound of that button's press.
    if (buttons_held_ & bit) Button(bit, false);
  }
  for (const auto& [button, after] : std::exchange(pad_buttons_held_, {}))
    Make(HandInput::Pad(button, false), after);
}

}  // namespace host::online
