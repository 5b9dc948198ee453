#include "host/core/online/local_hands.h"

#include <algorithm>
#include <cmath>

#include "host/core/online/key_table.h"
#include "pc/fonts/cp437.h"

namespace host::online {
namespace {

uint16_t FractionUnits(double f) {
  const double units = std::floor(std::clamp(f, 0.0, 1.0) * PointerFractionUnits);
  return static_cast<uint16_t>(std::min(units, double(PointerFractionUnits - 1)));
}

}  // namespace

void LocalHands::KeyDown(pc::KeyPosition key, pc::CharacterFrom from) {
  if (!InKeyTable(key)) return;
  if (std::find(keys_held_.begin(), keys_held_.end(), key) == keys_held_.end())
    keys_held_.push_back(key);
  HandInput in = HandInput::KeyDown(key, from == pc::CharacterFrom::Text);
  in.caps_lock = caps_lock_;
  in.num_lock = num_lock_;
  Make(in);
}

void LocalHands::KeyUp(pc::KeyPosition key) {
  if (!InKeyTable(key)) return;
  std::erase(keys_held_, key);
  Make(HandInput::KeyUp(key));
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
  buttons_held_ = down ? (buttons_held_ | button_bit) : (buttons_held_ & ~button_bit);
  Make(HandInput::MouseButton(button_bit, down));
}

int LocalHands::PadConnected(pads::PadId pad) {
  if (pad_) return 0;
  pad_ = pad;
  return static_cast<int>(lockstep_.Me());
}

void LocalHands::PadDisconnected(pads::PadId pad) {
  if (pad_ != pad) return;
  for (pads::Button b : pad_buttons_held_) Make(HandInput::Pad(b, false));
  pad_buttons_held_.clear();
  pad_.reset();
}

void LocalHands::PadButton(pads::PadId pad, pads::Button button, bool down) {
  if (pad_ != pad) return;
  const auto held = std::find(pad_buttons_held_.begin(), pad_buttons_held_.end(), button);
  if (down == (held != pad_buttons_held_.end())) return;  // no change
  if (down) {
    pad_buttons_held_.push_back(button);
  } else {
    pad_buttons_held_.erase(held);
  }
  Make(HandInput::Pad(button, down));
}

void LocalHands::ReleaseAll() {
  for (const pc::KeyPosition& key : std::exchange(keys_held_, {})) Make(HandInput::KeyUp(key));
  for (uint16_t bit = 1; bit <= buttons_held_; bit <<= 1) {
    if (buttons_held_ & bit) Make(HandInput::MouseButton(bit, false));
  }
  buttons_held_ = 0;
  for (pads::Button b : std::exchange(pad_buttons_held_, {})) Make(HandInput::Pad(b, false));
}

}  // namespace host::online
