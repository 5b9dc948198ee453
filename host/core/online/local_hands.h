// One device's hands in an online game: what a host would hand its own machine (keys by
// position, text, the pointer, mouse buttons, its pads), handed to the lockstep instead, which
// stamps it for both machines. Keys outside the key table and characters code page 437 lacks
// are dropped here, as the other page would refuse them. The device's first pad plays for its
// player; a pad that goes away, and a lost focus, let go of what they held. A release comes at
// least ShortestPressMs after its press on the machines' timeline, as a script's tap does: a
// device's quick tap (a key pressed and let go between two of the page's turns) would
// otherwise go down and up in one machine moment, before the game could see it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/hands.h"
#include "host/core/online/lockstep.h"
#include "pc/keyboard/key_entry.h"

namespace host::online {

inline constexpr int64_t ShortestPressMs = 30;

class LocalHands final : public Hands {
 public:
  // `moment_us`: the machine moment the device's hands act at (its host's clock paces the
  // machine there, or the machine stands there).
  LocalHands(Lockstep& lockstep, std::function<int64_t()> moment_us)
      : lockstep_(lockstep), moment_us_(std::move(moment_us)) {}

  void KeyDown(pc::KeyPosition key, pc::CharacterFrom from = pc::CharacterFrom::Table) override;
  void KeyUp(pc::KeyPosition key) override;
  void Text(std::string_view utf8) override;
  void SetLocks(bool caps_lock, bool num_lock) override;
  void Break() override { Make(HandInput::CtrlBreak()); }
  void PointerToFraction(double fx, double fy) override;
  void Button(uint16_t button_bit, bool down) override;

  // The player the pad plays for (this device's), 0 when the device has its pad already.
  int PadConnected(pads::PadId pad) override;
  void PadDisconnected(pads::PadId pad) override;
  void PadButton(pads::PadId pad, pads::Button button, bool down) override;

  // Every key, button and pad button held goes up.
  void ReleaseAll();

 private:
  // Returns the moment it is stamped with.
  int64_t Make(const HandInput& input, int64_t not_before_us = 0) {
    return lockstep_.Local(input, moment_us_(), not_before_us);
  }
  // A press, and the earliest moment its release may have.
  void Press(const HandInput& input, int64_t& release_after_us) {
    release_after_us = Make(input) + ShortestPressMs * 1000;
  }

  Lockstep& lockstep_;
  std::function<int64_t()> moment_us_;
  bool caps_lock_ = false, num_lock_ = false;
  // What is held, with the earliest moment of its release.
  std::vector<std::pair<pc::KeyPosition, int64_t>> keys_held_;
  std::array<int64_t, 3> button_release_after_us_{};  // left, right, middle
  uint16_t buttons_held_ = 0;
  std::optional<pads::PadId> pad_;
  std::vector<std::pair<pads::Button, int64_t>> pad_buttons_held_;
};

}  // namespace host::online
