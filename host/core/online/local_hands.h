// One device's hands in an online game: what a host would hand its own machine (keys by
// position, text, the pointer, mouse buttons, its pads), handed to the lockstep instead, which
// stamps it for both machines. Keys outside the key table and characters code page 437 lacks
// are dropped here, as the other page would refuse them. The device's first pad plays for its
// player; a pad that goes away, and a lost focus, let go of what they held.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/core/online/lockstep.h"
#include "pc/clock/clock.h"
#include "pc/keyboard/key_entry.h"

namespace host::online {

class LocalHands {
 public:
  LocalHands(Lockstep& lockstep, const pc::Clock& clock) : lockstep_(lockstep), clock_(clock) {}

  void KeyDown(pc::KeyPosition key, pc::CharacterFrom from = pc::CharacterFrom::Table);
  void KeyUp(pc::KeyPosition key);
  void Text(std::string_view utf8);
  void SetLocks(bool caps_lock, bool num_lock);
  void Break() { Make(HandInput::CtrlBreak()); }
  // At fractions 0..1 of the picture's width and height.
  void PointerToFraction(double fx, double fy);
  void Button(uint16_t button_bit, bool down);

  // The player the pad plays for (this device's), 0 when the device has its pad already.
  int PadConnected(pads::PadId pad);
  void PadDisconnected(pads::PadId pad);
  void PadButton(pads::PadId pad, pads::Button button, bool down);

  // Every key, button and pad button held goes up.
  void ReleaseAll();

 private:
  void Make(const HandInput& input) { lockstep_.Local(input, clock_.NowUs()); }

  Lockstep& lockstep_;
  const pc::Clock& clock_;
  bool caps_lock_ = false, num_lock_ = false;
  std::vector<pc::KeyPosition> keys_held_;
  uint16_t buttons_held_ = 0;
  std::optional<pads::PadId> pad_;
  std::vector<pads::Button> pad_buttons_held_;
};

}  // namespace host::online
