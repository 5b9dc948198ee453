// What the hosts' input does to the game, decided once for every host: the hosts hand over their
// keys as host::events::KeyEvent, their text, buttons, pads and focus losses, and this says what
// each means (as a desktop's event manager decides its global keys once for every backend):
//   - Ctrl with the Pause/Break key is Ctrl+Break;
//   - a letter key goes in by the letter on its cap, so Y, N, H and C are where the player sees
//     them on any layout; every other key by its position on a US keyboard;
//   - a key that types a character brings it as text (the BIOS keyboard table then gives only
//     the scan code), one that does not gets its character from the table;
//   - while the host's own intro plays, only what skips it counts (host/events/intro_skip.h);
//   - when the host loses the focus every key and button still held goes up, so that none
//     stays held for the game.
// The window, the page and the test input all come through here; a host's own keys (fullscreen,
// screenshots) are the host's and are taken out before. What comes out goes to the host core, or
// in an online game to the hands that stamp it for both machines (host/core/hands.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/core/hands.h"
#include "host/core/host_core.h"
#include "host/events/key_event.h"

namespace host {

// The intro where the host plays it itself (the page); where the intro is a program of its own
// with its own window (the desktop's intro player), the host has none.
class IntroControl {
 public:
  virtual ~IntroControl() = default;
  virtual bool Playing() const = 0;
  virtual void Skip() = 0;
};

// Whether `text` is the one printable character a key types (not a name such as "Shift").
bool IsTypedCharacter(std::string_view text);
// The position the game gets a key at: a letter by its cap, any other key where it sits.
pc::KeyPosition GamePosition(const events::KeyEvent& key);

class HostInput {
 public:
  explicit HostInput(HostCore& core, IntroControl* intro = nullptr)
      : own_hands_(std::in_place, core), hands_(*own_hands_), intro_(intro) {}
  // The input goes to `hands` instead of the core (an online game's lockstep).
  HostInput(Hands& hands, IntroControl* intro) : hands_(hands), intro_(intro) {}
  HostInput(const HostInput&) = delete;
  HostInput& operator=(const HostInput&) = delete;

  enum class KeyOutcome {
    Game,   // the game got the key
    Break,  // Ctrl+Break
    Intro,  // the intro played: the key skipped it, or counted for nothing
    None,   // a key the PC's keyboard does not have, typing nothing
  };
  KeyOutcome Key(const events::KeyEvent& key);
  // Text from the host's text input or a touch keyboard, not brought with a key.
  void Text(std::string_view utf8);
  void Button(uint16_t button_bit, bool down);
  void PadButton(pads::PadId pad, pads::Button button, bool down);
  // The player (1 or 2) the pad plays for, 0 for none.
  int PadConnected(pads::PadId pad) { return hands_.PadConnected(pad); }
  void PadDisconnected(pads::PadId pad) { hands_.PadDisconnected(pad); }
  void PointerToFraction(double fx, double fy) { hands_.PointerToFraction(fx, fy); }
  // The window or the page lost the focus.
  void FocusLost();

  bool IntroPlaying() const { return intro_ && intro_->Playing(); }

 private:
  std::optional<CoreHands> own_hands_;
  Hands& hands_;
  IntroControl* intro_;
  std::vector<pc::KeyPosition> held_keys_;
};

}  // namespace host
