// Tests of the lockstep: two peers' games as the lockstep sees them, over a link of delays of
// its own.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <variant>
#include <vector>

#include "host/core/online/lockstep.h"
#include "pc/keyboard/scan_codes.h"

namespace host::online {

inline constexpr int64_t Ms = 1000;

// A game on one peer's machine, as the lockstep sees it: a fixed sequence of waits (the same on
// both peers), its state the inputs it took and in which wait, and its clock following the wall
// clock as far as the lockstep lets it, stopping at every moment the lockstep names.
struct Peer {
  explicit Peer(Player me) : engine(me) {}

  Lockstep engine;
  int64_t now_us = 0;
  int64_t wait_end_us = 0;
  int wait_index = 0;
  std::mt19937 waits{7};                            // the game's waits: the same on both peers
  std::vector<std::pair<int, StampedInput>> taken;  // the wait each input came in
  uint64_t state = 0;
  bool corrupt_at_next_hash = false;
  bool applied_off_its_moment = false;
  int64_t ended_at_us = -1;  // the machine moment at which the session was seen to end
  // The game's waits in turn, over and over (else random ones of up to 30 ms).
  std::vector<int64_t> wait_pattern_us;
  // Runs as a page does (host/web/online_game.cpp): the machine goes from stop to stop, and
  // the page wakes only when the next is due, when its word to the other is, or at its hands.
  bool as_page = false;
  // The game looks at its devices as the race does: as each run of the wait pattern begins (a
  // frame's start), and after its first wait.
  bool looks = false;

  void NextWait() {
    wait_end_us += wait_pattern_us.empty()
                       ? std::uniform_int_distribution<int64_t>(100, 30 * Ms)(waits)
                       : wait_pattern_us[size_t(wait_index) % wait_pattern_us.size()];
    ++wait_index;
  }

  int64_t FrameUs() const {
    return std::accumulate(wait_pattern_us.begin(), wait_pattern_us.end(), int64_t{0});
  }

  // The next moment the machine is to stop at.
  int64_t NextStopUs() const { return std::min(wait_end_us, engine.NextMomentUs(now_us)); }
  // Where this page's inputs act when its clock paces the machine to `paced_us`.
  int64_t InputMomentUs(int64_t paced_us) const {
    return as_page ? engine.InputMomentUs(now_us, paced_us) : now_us;
  }
  bool Wakes(int64_t paced_us) const {
    return !as_page || paced_us >= std::min(NextStopUs(), engine.SayAgainAtUs());
  }

  // Runs the machine towards machine moment `target_us`.
  void RunTo(int64_t target_us) {
    if (wait_end_us == 0) NextWait();
    for (;;) {
      const int64_t limit = std::min(target_us, engine.HorizonUs());
      const int64_t stop =
          as_page ? (NextStopUs() <= limit ? NextStopUs() : now_us) : std::min(NextStopUs(), limit);
      if (stop <= now_us) break;
      now_us = stop;
      for (const StampedInput& s : engine.TakeDue(now_us)) {
        if (s.moment_us != now_us) applied_off_its_moment = true;
        taken.push_back({wait_index, s});
        state = state * 31 + uint64_t(s.moment_us) + uint8_t(s.player) * 7 + s.input.key.make_code;
      }
      if (auto second = engine.HashDue(now_us)) {
        if (std::exchange(corrupt_at_next_hash, false)) state ^= 1;
        engine.LocalHash(*second, state);
      }
      if (now_us == wait_end_us) {
        const size_t in_frame = size_t(wait_index) % std::max<size_t>(wait_pattern_us.size(), 1);
        if (looks && in_frame <= 1) engine.Looked(now_us);
        NextWait();
      }
    }
    if (as_page) {
      engine.Flush(InputMomentUs(target_us), wait_end_us);
    } else {
      engine.Flush(now_us);
    }
  }

  // How long the machine has stood behind its paced moment, waiting for the other's word.
  int64_t HeldUs(int64_t paced_us) const {
    return as_page ? std::max<int64_t>(0, paced_us - NextStopUs()) : paced_us - now_us;
  }
};

// Two peers and a link between them that delays each message by its own time (so messages
// overtake each other), on one wall clock in steps of a millisecond.
struct Match {
  struct InFlight {
    int64_t arrives_us;
    int to;
    std::vector<uint8_t> bytes;
  };

  Match(int64_t min_delay_us, int64_t max_delay_us, unsigned seed)
      : delays(min_delay_us, max_delay_us), random(seed) {
    peers[0].engine.SayHello(1'000'000'000);
    peers[1].engine.SayHello(0);
  }

  Peer peers[2]{Peer(Player::One), Peer(Player::Two)};
  std::uniform_int_distribution<int64_t> delays;
  std::mt19937 random;
  std::vector<InFlight> link;
  int64_t wall_us = 0;
  bool input_arrived_late = false;
  // A page gone: it neither runs nor hears; what is sent to it is lost.
  bool gone[2] = {false, false};
  // Messages arrive in the order sent, as on a data channel (else each when its delay says).
  bool ordered = false;
  int64_t last_arrival_us[2] = {0, 0};
  // Inputs each peer's hands make: at wall time, what.
  std::vector<std::pair<int64_t, HandInput>> hands[2];
  // How far each peer's clock paces its machine behind the wall clock.
  int64_t lag_us[2] = {0, 0};
  // The longest each peer's machine stood behind its paced moment after a millisecond's run
  // (waiting for the other's word), from wall time `count_waits_from_us` on.
  int64_t count_waits_from_us = 0;
  int64_t longest_wait_us[2] = {0, 0};
  // How much later than its moment plus the delay the latest input was stamped, the most since
  // `count_waits_from_us`.
  int64_t latest_stamp_us[2] = {0, 0};
  // The messages of inputs (and words) each peer sent since `count_waits_from_us`.
  size_t inputs_sent[2] = {0, 0};
  // For a peer that looks each frame: how much later than the frame start that its moment plus
  // the delay came to (the first at or after it) the latest press was stamped, the most since
  // `count_waits_from_us`.
  int64_t latest_past_frame_us[2] = {0, 0};

  int64_t PacedUs(int p) const { return std::max<int64_t>(wall_us - lag_us[p], 0); }

  void Send(int from) {
    for (auto& bytes : peers[from].engine.TakeOutgoing()) {
      const Decoded d = Decode(bytes);
      if (wall_us >= count_waits_from_us && d.message && std::holds_alternative<Inputs>(*d.message))
        ++inputs_sent[from];
      int64_t arrives = wall_us + delays(random);
      if (ordered)
        arrives = last_arrival_us[1 - from] = std::max(arrives, last_arrival_us[1 - from]);
      link.push_back({arrives, 1 - from, std::move(bytes)});
    }
  }

  void Deliver() {
    std::stable_sort(link.begin(), link.end(), [](const InFlight& a, const InFlight& b) {
      return a.arrives_us < b.arrives_us;
    });
    while (!link.empty() && link.front().arrives_us <= wall_us) {
      InFlight m = std::move(link.front());
      link.erase(link.begin());
      if (gone[m.to]) continue;
      Peer& to = peers[m.to];
      const Decoded d = Decode(m.bytes);
      if (d.message) {
        if (const auto* inputs = std::get_if<Inputs>(&*d.message)) {
          for (const TimedInput& t : inputs->inputs)
            if (t.moment_us <= to.now_us) input_arrived_late = true;
        }
      }
      to.engine.Receive(m.bytes, wall_us, PacedUs(m.to));
    }
  }

  void RunFor(int64_t wall_duration_us) {
    const int64_t end = wall_us + wall_duration_us;
    for (; wall_us < end; wall_us += Ms) {
      Deliver();
      for (int p = 0; p < 2; ++p) {
        if (gone[p]) continue;
        Peer& peer = peers[p];
        if (wall_us % (100 * Ms) == 0) peer.engine.SendPing(wall_us, PacedUs(p));
        bool hands_now = false;
        for (const auto& [when, in] : hands[p]) {
          if (when != wall_us) continue;
          hands_now = true;
          const int64_t at = peer.InputMomentUs(PacedUs(p));
          const int64_t due = at + peer.engine.InputDelayMs() * Ms;
          const int64_t stamp = peer.engine.Local(in, at);
          if (wall_us < count_waits_from_us) continue;
          latest_stamp_us[p] = std::max(latest_stamp_us[p], stamp - due);
          const bool press = in.kind == HandInput::Kind::KeyDown ||
                             (in.kind == HandInput::Kind::Button && in.down);
          if (peer.looks && press) {
            const int64_t frame = peer.FrameUs();
            const int64_t frame_start = (due + frame - 1) / frame * frame;
            latest_past_frame_us[p] = std::max(latest_past_frame_us[p], stamp - frame_start);
          }
        }
        if (hands_now || peer.Wakes(PacedUs(p))) {
          peer.RunTo(PacedUs(p));
          Send(p);
        }
        if (wall_us >= count_waits_from_us)
          longest_wait_us[p] = std::max(longest_wait_us[p], peer.HeldUs(PacedUs(p)));
        if (peer.engine.Ended() != Lockstep::End::None && peer.ended_at_us < 0)
          peer.ended_at_us = peer.now_us;
      }
    }
  }
};

// Every 37 ms on one device and every 53 ms on the other a key goes down and up, from 200 ms.
inline void BusyHands(Match& match, int64_t until_us) {
  for (int64_t t = 200 * Ms; t < until_us; t += 37 * Ms) {
    match.hands[0].push_back({t, HandInput::KeyDown({pc::scan::Space, false})});
    match.hands[0].push_back({t + 5 * Ms, HandInput::KeyUp({pc::scan::Space, false})});
  }
  for (int64_t t = 211 * Ms; t < until_us; t += 53 * Ms) {
    match.hands[1].push_back({t, HandInput::MouseButton(1, true)});
    match.hands[1].push_back({t, HandInput::MouseButton(1, false)});
  }
}

}  // namespace host::online
