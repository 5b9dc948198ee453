// When the game will look at its input devices next, going by how it looked last. The race
// looks once a frame (port 60h, then the mouse a step tick later) and its frames repeat, so
// the next round of looks is expected a frame after the last, and the one after a frame later.
// Only a guess, for when to say what: a guess that is wrong costs a message or a frame of
// delay, never a different game.
#pragma once

#include <cstdint>
#include <optional>

namespace host::online {

// Looks less than this apart are one round; a round that goes on longer is a polling loop,
// which looks all the time and gives no rounds to expect.
inline constexpr int64_t LookRoundGapUs = 10'000;
// Rounds are expected at most this many periods after the last one seen.
inline constexpr int LookRoundsAhead = 3;

class LookRounds {
 public:
  // The game looked at an input device at machine moment `moment_us` (never earlier than the
  // last look).
  void Looked(int64_t moment_us);
  // The first moment after `after_us` at which a round of looks is expected to begin.
  std::optional<int64_t> NextAfterUs(int64_t after_us) const;

 private:
  int64_t round_us_ = -1;     // the last round's first look
  int64_t previous_us_ = -1;  // the round before's
  int64_t last_look_us_ = -1;
};

}  // namespace host::online
