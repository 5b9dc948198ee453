#include "host/core/paced_clock.h"

#include <algorithm>

namespace host {

namespace {
// A wait for a keystroke looks again at least this often, should a wake go amiss.
constexpr int64_t LongestInputWaitUs = 1'000'000;
}  // namespace

PacedClock::PacedClock(Host& host, int64_t wall_start_us)
    : host_(host),
      wall_start_us_(wall_start_us),
      origin_us_(host.WallUs()),
      last_turn_us_(origin_us_) {}

bool PacedClock::PaceTo(int64_t machine_us, int64_t ahead_allowed_us, bool wake_on_input) {
  int64_t wall = host_.WallUs();
  const int64_t late = wall - DueAt(machine_us);
  if (late > SkipAheadUs) {
    origin_us_ += late;
    skipped_us_ += late;
  }
  const int64_t due = DueAt(machine_us);
  if (due - wall <= ahead_allowed_us) {
    // Running on behind the wall (or a little ahead): the host still gets a turn now and then.
    if (wall - last_turn_us_ < LongestRunUs) return false;
    last_turn_us_ = wall;
    return host_.SleepUntil(0, false);
  }
  bool input = false;
  while (wall < due) {
    input = host_.SleepUntil(due, wake_on_input) || input;
    wall = last_turn_us_ = host_.WallUs();
    if (input && wake_on_input) break;
  }
  return input;
}

void PacedClock::StepTo(int64_t target, int64_t ahead_allowed_us, bool wake_on_input) {
  while (next_moment_ > now_us_ && next_moment_ <= target) {
    now_us_ = next_moment_;
    PaceTo(now_us_, ahead_allowed_us, false);
    next_moment_ = host_.AtMoment(now_us_);
  }
  if (now_us_ >= target) return;
  // The moment the game resumes at is set before the wait: what arrives meanwhile is taken in
  // at it.
  now_us_ = target;
  PaceTo(now_us_, ahead_allowed_us, wake_on_input);
  next_moment_ = host_.AtMoment(now_us_);
}

void PacedClock::Delay(int64_t us) {
  next_moment_ = host_.AtMoment(now_us_);
  StepTo(now_us_ + std::max<int64_t>(us, 0), 0, false);
}

void PacedClock::Yield() {
  next_moment_ = host_.AtMoment(now_us_);
  StepTo(now_us_ + YieldStepUs, PaceAheadUs, true);
}

void PacedClock::WaitForInput() {
  next_moment_ = host_.AtMoment(now_us_);
  const int64_t first = now_us_ + YieldStepUs;
  const int64_t latest = now_us_ + LongestInputWaitUs;
  const int64_t until = next_moment_ > now_us_ ? std::min(next_moment_, latest) : latest;
  if (DueAt(first) > host_.WallUs()) {
    host_.SleepUntil(DueAt(std::max(first, until)), true);
    last_turn_us_ = host_.WallUs();
  }
  // The empty polls the wall clock passed meanwhile, at least one, and none past the step
  // that reaches the host's next moment.
  int64_t steps = std::max<int64_t>(1, (host_.WallUs() - DueAt(now_us_)) / YieldStepUs);
  if (next_moment_ > now_us_) {
    // Rounded up without an overflow: the next moment may be "never" (the largest number).
    const int64_t ahead = next_moment_ - now_us_;
    steps = std::min(steps, ahead / YieldStepUs + (ahead % YieldStepUs != 0 ? 1 : 0));
  }
  StepTo(now_us_ + steps * YieldStepUs, PaceAheadUs, true);
}

}  // namespace host
