// Deterministic lockstep between two machines that run the same game: every input is stamped
// with the machine moment at which both apply it (its own moment plus an input delay that
// follows the measured round trip) and sent to the other peer, and neither machine's time may
// pass a moment for which the other's inputs are not known (each peer says how far its inputs
// are complete). Once a second of machine time each peer sends a hash of its machine's state;
// a mismatch (a desync) ends the session, as does any message the validator (wire.h) or the
// session's history refuses. Nothing reaches the game from a refused message.
//
// Pure: no clock and no transport of its own. The host hands in its machine time, its wall
// time (for the round trip) and the bytes it received; it sends what TakeOutgoing gives, stops
// its machine at every moment NextMomentUs names and never lets it pass HorizonUs. There, in
// this order, it applies TakeDue's inputs (host/core/online/seats.h) and, when HashDue says so,
// hands in the state's hash. Both peers doing the same at the same moments run the same game.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/core/online/hand_input.h"
#include "host/core/online/look_rounds.h"
#include "host/core/online/wire.h"

namespace host::online {

inline constexpr int64_t HashPeriodUs = 1'000'000;
// The input delay: half the smoothed round trip plus its variation and a margin (a display
// frame, since a page's events arrive between frames), within these bounds.
inline constexpr int64_t MinInputDelayMs = 16;
inline constexpr int64_t MaxInputDelayMs = 250;
inline constexpr int64_t InputDelayMarginMs = 8;
// The delay before the first round trip is measured.
inline constexpr int64_t FirstInputDelayMs = 100;
// A peer's word (in each Inputs message) says its inputs are complete to NowLeadUs beyond its
// moment plus the delay, and to WaitLeadUs beyond the end of the wait its machine is in plus
// the delay (nothing of the game runs before it, so the other need not wait out this machine's
// pauses); an input made meanwhile is stamped beyond what was said. It says so again WordSlackUs
// before the other would run out (half the round trip and its variation before), not sooner:
// a word said as a long pause begins would stamp a press made in the pause beyond the pause's
// end, often past the game's next read of the keys, a whole frame later. For the same reason
// the word stops short of the game's next round of looks at the devices, where that can be told
// (host/core/online/look_rounds.h): a press made after it then still comes to that round, and
// the leads cost no frame where the rounds come as expected. In a race that is about three words
// a frame of four waits (every message costs the browsers' WebRTC threads).
inline constexpr int64_t NowLeadUs = 20'000;
inline constexpr int64_t WaitLeadUs = 18'000;
inline constexpr int64_t WordSlackUs = 4'000;
// The furthest beyond its moment plus the delay that a peer's word reaches.
inline constexpr int64_t LongestLeadUs = std::max(NowLeadUs, WaitLeadUs);
// Messages received ahead of their turn (a link that reorders) are kept up to this many.
inline constexpr uint32_t ReorderWindow = 64;
inline constexpr int64_t NoMomentUs = std::numeric_limits<int64_t>::max();

class Lockstep {
 public:
  enum class End : uint8_t { None, Refused, Desync, OtherVersion };

  explicit Lockstep(Player me) : me_(me) {}

  Player Me() const { return me_; }
  Player Other() const { return me_ == Player::One ? Player::Two : Player::One; }

  // --- start: each peer says hello; the inviter's hello carries the clock start ---
  void SayHello(int64_t clock_start_s);
  bool HeardHello() const { return heard_hello_; }
  // The inviter's clock start (seconds since 1970): Player 1's own, Player 2's once heard.
  int64_t ClockStartS() const { return clock_start_s_; }

  // --- the local player's hands at machine time `now_us` ---
  // Returns the moment it is stamped with: now plus the input delay, or later when
  // `not_before_us` says so.
  int64_t Local(const HandInput& input, int64_t now_us, int64_t not_before_us = 0);
  // The moment the local player's hands act at, for a machine at `machine_us` whose clock
  // paces it to `paced_us`: the paced moment, not beyond the horizon (the other holds this
  // peer's stamps against it).
  int64_t InputMomentUs(int64_t machine_us, int64_t paced_us) const {
    return std::max(machine_us, std::min(paced_us, HorizonUs()));
  }
  // Queues what was stamped since the last flush and how far the local inputs are complete,
  // when there is something new to say or the other would soon run out of what was said. At
  // `now_us` the machine waits until `until_us` with nothing of the game between (inputs made
  // meanwhile are stamped beyond what is said).
  void Flush(int64_t now_us, int64_t until_us);
  void Flush(int64_t now_us) { Flush(now_us, now_us); }
  // The moment at which the other would soon run out of what was said: Flush says more then
  // (NoMomentUs while nothing can be said).
  int64_t SayAgainAtUs() const;

  // The machine looked at its input devices at `moment_us`.
  void Looked(int64_t moment_us) { looks_.Looked(moment_us); }

  // --- the timeline ---
  // The machine may reach this moment but not pass it: the other's inputs are known up to it.
  int64_t HorizonUs() const { return other_complete_us_; }
  // The next moment after `now_us` at which something is due (an input, a hash); NoMomentUs
  // when nothing is known.
  int64_t NextMomentUs(int64_t now_us) const;
  // Every input due at or before `now_us`, of both players, in the order both peers apply them
  // (by moment, Player 1 before Player 2, then as made). Nothing once the session ended.
  // `now_us` past HorizonUs() is a host's fault: std::logic_error.
  std::vector<StampedInput> TakeDue(int64_t now_us);
  // The machine second whose state is to be hashed now, once for each whole second reached.
  std::optional<uint32_t> HashDue(int64_t now_us);
  void LocalHash(uint32_t second, uint64_t hash);

  // --- the link ---
  // `paced_us`: the moment this machine's clock paces it to at `wall_us`, once its time runs
  // (a pong says the other's, and the two are compared).
  void Receive(std::span<const uint8_t> bytes, int64_t wall_us, int64_t paced_us = Pong::NotPaced);
  std::vector<std::vector<uint8_t>> TakeOutgoing();
  void SendPing(int64_t wall_us, int64_t paced_us = Pong::NotPaced);
  // How far this machine's timeline runs ahead of the other's at least, as the last pong of a
  // round trip about as quick as the quickest says (once for each): the other's paced moment
  // as it answered against the middle of this one's at the ping and at the pong, less half of
  // how much longer that round trip took than the quickest (a trip slower one way than the
  // other makes the middle wrong by up to that). The page ahead holds back by as much, so
  // that both pages show each moment at the same time, each with the delay's margin to spare.
  std::optional<int64_t> TakeAheadOfOtherUs() { return std::exchange(ahead_of_other_us_, {}); }
  int64_t InputDelayMs() const { return delay_us_ / 1000; }

  // --- a page gone, and a new one of the same player in its place (a friend who reloaded) ---
  // This page stayed: tells the new page the game so far in place of a hello (`applied`, every
  // input this machine applied, in order, and what is known and not yet applied) and starts
  // the link anew: the new page says hello, and the messages count from 0 again. False, and
  // nothing said, when the history is longer than a page takes up.
  bool SendGameSoFar(const std::vector<StampedInput>& applied, int64_t now_us);
  // This page takes up a game that ran (a Resume came in place of the hello): its machine
  // starts from switch-on and catches up, without pacing, to the moment its inputs were
  // complete to, where the page that stayed waits for it.
  bool TakingUp() const { return taken_up_; }
  int64_t TakenUpThroughUs() const { return taken_up_through_us_; }

  // --- the end ---
  End Ended() const { return end_; }
  // For the player, when the session ended; `EndDetail` says what was refused, for a log.
  std::string EndMessage() const;
  const std::string& EndDetail() const { return end_detail_; }

 private:
  // Nothing is said before the other's first word, which may be a game to take up.
  bool CanSay() const { return end_ == End::None && heard_hello_ && history_left_ == 0; }
  void Queue(const Message& message) { outgoing_.push_back(Encode(message)); }
  // How long before the other would run out of what was said the word is said again.
  int64_t SayAheadUs() const;
  void Refuse(std::string why);
  void TakeInputs(const Inputs& m);
  void TakeHash(const StateHash& m);
  // Whether the other speaks this page's protocol; if not the session ends.
  bool SameVersion(uint8_t version);
  void TakeHello(const Hello& m);
  void TakePong(const Pong& m, int64_t wall_us, int64_t paced_us);
  void TakeResume(const online::Resume& m);
  void TakeHistory(const History& m);
  void Compare(uint32_t second);
  // The furthest moment the other may honestly have reached and stamped: our own inputs are
  // complete to declared_us_, and its delay is at most MaxInputDelayMs, said with the lead.
  int64_t OtherLimitUs() const { return declared_us_ + MaxInputDelayMs * 1000 + LongestLeadUs + 1; }

  Player me_;
  End end_ = End::None;
  std::string end_detail_;
  bool heard_hello_ = false;
  int64_t clock_start_s_ = 0;

  int64_t delay_us_ = FirstInputDelayMs * 1000;
  double smoothed_rtt_us_ = -1, rtt_variation_us_ = 0;
  uint32_t next_ping_ = 0;
  struct SentPing {
    uint32_t id = 0;
    int64_t wall_us = 0, paced_us = Pong::NotPaced;
  };
  std::array<SentPing, 8> pings_{};
  int64_t shortest_rtt_us_ = std::numeric_limits<int64_t>::max();
  std::optional<int64_t> ahead_of_other_us_;

  // Ours: complete up to declared_us_ (as last sent); the last stamp given; stamped, not sent.
  LookRounds looks_;
  int64_t declared_us_ = 0;
  int64_t last_stamp_us_ = 0;
  uint32_t next_sequence_ = 0;
  std::vector<TimedInput> unsent_;
  // The other's: complete up to other_complete_us_; the next message in turn, the ones ahead.
  int64_t other_complete_us_ = 0;
  int64_t other_last_moment_us_ = 0;
  uint32_t other_next_sequence_ = 0;
  std::map<uint32_t, Inputs> ahead_;

  // Known and not yet applied, each in moment order.
  std::deque<TimedInput> mine_, theirs_;

  int64_t next_hash_us_ = HashPeriodUs;
  std::map<uint32_t, uint64_t> my_hashes_, their_hashes_;
  uint32_t compared_through_ = 0;

  std::vector<std::vector<uint8_t>> outgoing_;

  // Taking up a game: its history is still to come (so many inputs), then each player's
  // inputs are complete to the Resume's moments.
  bool taken_up_ = false;
  int64_t taken_up_through_us_ = 0;
  uint32_t history_left_ = 0;
  std::array<int64_t, 2> resumed_complete_us_{};
  // What this page's player did before the game to take up came, sent nowhere yet: it follows
  // the game's history.
  std::vector<TimedInput> early_;
};

}  // namespace host::online
