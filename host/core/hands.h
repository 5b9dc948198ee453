// Where a host hands its player's input: to the host core (a game of the host's own), or in an
// online game to the lockstep (host/core/online/local_hands.h), which stamps it for both
// machines. Keys are positions (pc/keyboard/key_entry.h), the pointer is at fractions 0..1 of
// the picture, buttons are the mouse driver's bits, pads the host's own pad ids.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/core/host_core.h"

namespace host {

class Hands {
 public:
  virtual ~Hands() = default;
  virtual void KeyDown(pc::KeyPosition key, pc::CharacterFrom from) = 0;
  virtual void KeyUp(pc::KeyPosition key) = 0;
  virtual void Text(std::string_view utf8) = 0;
  virtual void SetLocks(bool caps_lock, bool num_lock) = 0;
  virtual void Break() = 0;
  virtual void PointerToFraction(double fx, double fy) = 0;
  virtual void Button(uint16_t button_bit, bool down) = 0;
  // The player (1 or 2) the pad plays for, 0 for none.
  virtual int PadConnected(pads::PadId pad) = 0;
  virtual void PadDisconnected(pads::PadId pad) = 0;
  virtual void PadButton(pads::PadId pad, pads::Button button, bool down) = 0;
};

// The host core's own input.
class CoreHands final : public Hands {
 public:
  explicit CoreHands(HostCore& core) : core_(core) {}
  void KeyDown(pc::KeyPosition key, pc::CharacterFrom from) override { core_.KeyDown(key, from); }
  void KeyUp(pc::KeyPosition key) override { core_.KeyUp(key); }
  void Text(std::string_view utf8) override { core_.Text(utf8); }
  void SetLocks(bool caps_lock, bool num_lock) override { core_.SetLocks(caps_lock, num_lock); }
  void Break() override { core_.Break(); }
  void PointerToFraction(double fx, double fy) override { core_.PointerToFraction(fx, fy); }
  void Button(uint16_t button_bit, bool down) override { core_.Button(button_bit, down); }
  int PadConnected(pads::PadId pad) override { return core_.PadConnected(pad); }
  void PadDisconnected(pads::PadId pad) override { core_.PadDisconnected(pad); }
  void PadButton(pads::PadId pad, pads::Button button, bool down) override {
    core_.PadButton(pad, button, down);
  }

 private:
  HostCore& core_;
};

}  // namespace host
