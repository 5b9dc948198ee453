// The messages two pages of an online game send each other over their data channel, and the
// one validator every transport passes received bytes through. A message is refused whole
// (malformed, of an unknown kind, too large, a field out of its range, a key outside the key
// table) before anything in it reaches the game; the checks that need the session's history
// (a moment in the past, a sequence number out of turn) are the lockstep's (lockstep.h).
//
// Format (docs/online.md): binary, little-endian, the first byte the kind.
//   Hello  1: version u8, clock start i64 (seconds since 1970; the friend's is 0)   10 bytes
//   Inputs 2: sequence u32, complete through i64 (machine us), count u8, then count
//             inputs of 16 bytes: moment i64, kind u8, code u8, flags u8, 0 u8, value u32
//   Hash   3: second u32, hash u64                                                  13 bytes
//   Ping   4: id u32                                                                 5 bytes
//   Pong   5: id u32, paced moment i64 (machine us; -1 before the sender's time runs) 13 bytes
//   Resume 6: version u8, clock start i64, compared through u32 (a machine second), complete
//             through i64 for Player 1 and for Player 2, history count u32         34 bytes
//   History 7: count u8, then count entries of 17 bytes: player u8 (1, 2), an input as above
// An input's code is the make code (keys), the button bit (mouse) or the pad button's index;
// its value the code point (text) or the pointer's x | y << 16 fractions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "host/core/online/hand_input.h"

namespace host::online {

inline constexpr uint8_t ProtocolVersion = 2;
// No message is longer: a received one that is, is refused unread.
inline constexpr size_t MaxMessageBytes = 1024;
inline constexpr size_t MaxInputsPerMessage = 32;
inline constexpr size_t InputBytes = 16;
inline constexpr size_t MaxHistoryPerMessage = 60;
// The longest history a game takes up again (a few hours of play); a longer one is refused.
inline constexpr uint32_t MaxHistoryInputs = 1u << 18;

// An input as sent: its player is the sender.
struct TimedInput {
  int64_t moment_us = 0;
  HandInput input;
  bool operator==(const TimedInput&) const = default;
};

struct Hello {
  uint8_t version = ProtocolVersion;
  int64_t clock_start_s = 0;  // the inviter's: the time of day both machines start at
  bool operator==(const Hello&) const = default;
};
// The sender's inputs in `inputs`, in the order made; with every one sent before, they are all
// it has up to and including machine moment `complete_through_us`. (Inputs beyond that moment
// may come along: many made at once go in several messages, and only the last of them says how
// far they are complete.)
struct Inputs {
  uint32_t sequence = 0;  // 0, 1, 2 ... in the order sent
  int64_t complete_through_us = 0;
  std::vector<TimedInput> inputs;  // moments in order
  bool operator==(const Inputs&) const = default;
};
// The sender's machine state at machine second `second` (host/core/online/state_hash.h).
struct StateHash {
  uint32_t second = 0;
  uint64_t hash = 0;
  bool operator==(const StateHash&) const = default;
};
struct Ping {
  uint32_t id = 0;
  bool operator==(const Ping&) const = default;
};
// `paced_us`: the machine moment the sender's clock paced its machine to as the ping came (its
// timeline, which its machine follows unless it waits for the other), or NotPaced.
struct Pong {
  static constexpr int64_t NotPaced = -1;
  uint32_t id = 0;
  int64_t paced_us = NotPaced;
  bool operator==(const Pong&) const = default;
};

// A page that stayed, to the page that takes up its game again in place of the one gone (a
// friend who reloaded): the game so far, in place of a hello. Both players' inputs follow in
// History messages, `count` in all, each player's in the order made: every input of the game
// from switch-on, applied or not, up to each player's `complete_through_us`. Hashes up to
// machine second `compared_through` were compared already.
struct Resume {
  uint8_t version = ProtocolVersion;
  int64_t clock_start_s = 0;
  uint32_t compared_through = 0;
  std::array<int64_t, 2> complete_through_us{};  // Player 1's, Player 2's
  uint32_t count = 0;
  bool operator==(const Resume&) const = default;
};
struct History {
  std::vector<StampedInput> inputs;
  bool operator==(const History&) const = default;
};

using Message = std::variant<Hello, Inputs, StateHash, Ping, Pong, Resume, History>;

std::vector<uint8_t> Encode(const Message& message);

// The message the bytes hold, or in `refusal` why they are refused.
struct Decoded {
  std::optional<Message> message;
  std::string refusal;
};
Decoded Decode(std::span<const uint8_t> bytes);

}  // namespace host::online
