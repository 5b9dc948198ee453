// Machine time paced to the wall clock, for the real hosts: the game's time advances by exactly
// what it waits, as in grunzel-sim (host::MachineClock), and the host sleeps until the wall
// clock reaches the machine's next moment. So a session runs the same game whatever a timer's
// lateness, and input stamped with the machine moment the game sees it replays exactly.
//
// - A pause sleeps until its end is due; a machine behind the wall runs on without sleeping,
//   and one far behind (a hidden tab, a suspended laptop) skips ahead instead of racing.
// - A polling read that finds nothing new advances machine time by YieldStepUs, as in the
//   simulator; the host sleeps only once the machine is PaceAheadUs ahead of the wall, so a
//   polling loop costs a sleep a display frame, not one a poll.
// - A read that waits for a keystroke sleeps until input arrives or the host's next moment
//   (its drawing, the sound's feeding), then advances machine time by the whole polling steps
//   that the wall clock passed: what as many empty polls would have done in the simulator.
// The clock stops at every moment the host asks for (a script's steps), as the simulator's.
#pragma once

#include <cstdint>

#include "host/core/machine_clock.h"
#include "pc/clock/clock.h"

namespace host {

// How far machine time may run ahead of the wall before a polling loop sleeps: a display frame.
inline constexpr int64_t PaceAheadUs = 16'000;
// How far machine time may fall behind the wall before the clock skips ahead.
inline constexpr int64_t SkipAheadUs = 250'000;
// The longest the game runs without giving the host's thread a turn while it catches up.
inline constexpr int64_t LongestRunUs = 50'000;

class PacedClock final : public pc::Clock {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    // Monotonic wall time in microseconds.
    virtual int64_t WallUs() = 0;
    // Runs what is due at machine moment `now_us` (a script's steps, input taken in) and
    // returns the next moment the clock must stop at (a huge value when none).
    virtual int64_t AtMoment(int64_t now_us) = 0;
    // Sleeps until wall time `wall_us` at the latest (0 or past: a turn of the host's event
    // loop), sooner when input arrives and `wake_on_input`, or when the host wants a turn of
    // its own; returns whether input arrived since the last sleep that reported it.
    virtual bool SleepUntil(int64_t wall_us, bool wake_on_input) = 0;
  };

  // `wall_start_us`: the time of day (since 1970) at switch-on.
  PacedClock(Host& host, int64_t wall_start_us);

  int64_t NowUs() const override { return now_us_; }
  int64_t WallTimeUs() const override { return wall_start_us_ + now_us_; }
  void Delay(int64_t us) override;
  void Yield() override;
  void WaitForInput() override;

  // The wall time (the host's WallUs) at which machine moment `machine_us` is due.
  int64_t DueAt(int64_t machine_us) const { return origin_us_ + machine_us; }
  // How much wall time the clock skipped in all (a hidden tab, a stall).
  int64_t SkippedUs() const { return skipped_us_; }

 private:
  // Machine time goes to `target`, stopping at the host's moments on the way (the host was
  // asked for the next at the present moment).
  void StepTo(int64_t target, int64_t ahead_allowed_us, bool wake_on_input);
  // Waits until `machine_us` is due, or less than `ahead_allowed_us` away; true when input
  // ended the wait.
  bool PaceTo(int64_t machine_us, int64_t ahead_allowed_us, bool wake_on_input);

  Host& host_;
  int64_t wall_start_us_;
  int64_t now_us_ = 0;
  int64_t origin_us_;
  int64_t next_moment_ = 0;
  int64_t last_turn_us_;
  int64_t skipped_us_ = 0;
};

}  // namespace host
