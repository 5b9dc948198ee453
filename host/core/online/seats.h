// Which player each peer's hands play for, as if both sat at one PC. Keys typed on either
// device go to the one keyboard (each types their own name). The friend (Player 2) jumps with
// what they would use alone: a click, a tap, a pad's A, and in the race also Space, all arrive
// as the mouse button that is Player 2's jump. The inviter (Player 1) jumps with Space; in the
// race their click or tap is Space too, so that neither can jump the other's pig. A release
// goes where its press went, whatever the screen did in between. Each device's pad plays as
// its player's pad (host/core/pad_players.h).
//
// The decisions look at the machine's screen mode at the moment of applying, which both peers
// share, so both machines take exactly the same input.
#pragma once

#include <array>
#include <cstdint>

#include "host/core/host_core.h"
#include "host/core/online/hand_input.h"

namespace host::online {

// The pads the two players' devices play through, connected in this order at the start.
inline constexpr pads::PadId PlayerOnePad = 1, PlayerTwoPad = 2;

class Seats {
 public:
  // Connects the two players' pads to `core`, before any other pad.
  explicit Seats(HostCore& core);

  void Apply(const StampedInput& stamped);

 private:
  void Key(Player player, const HandInput& in);
  void Button(Player player, const HandInput& in);
  bool GraphicsMode();

  HostCore& core_;
  bool friends_space_is_button_ = false;    // Player 2's Space went down as the mouse button
  uint16_t inviters_buttons_as_space_ = 0;  // Player 1's buttons that went down as Space
};

}  // namespace host::online
