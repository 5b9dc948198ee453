// A clock that only moves when told to: for device tests that step time by hand.
#pragma once

#include <functional>

#include "pc/clock/clock.h"

namespace pc {

class ManualClock final : public Clock {
 public:
  int64_t NowUs() const override { return now_us_; }
  int64_t WallTimeUs() const override { return wall_start_us_ + now_us_; }
  void Delay(int64_t us) override {
    now_us_ += us;
    if (on_delay_) on_delay_();
  }
  void Yield() override {
    now_us_ += yield_step_us_;
    if (on_yield_) on_yield_();
  }

  void Advance(int64_t us) { now_us_ += us; }
  void SetWallStartUs(int64_t us) { wall_start_us_ = us; }
  // Runs at every Yield: a test's stand-in for the world outside the program.
  void SetYieldHook(std::function<void()> hook) { on_yield_ = std::move(hook); }
  // Runs at every Delay: a test's look at what the program leaves on show while it pauses.
  void SetDelayHook(std::function<void()> hook) { on_delay_ = std::move(hook); }

 private:
  int64_t now_us_ = 0;
  int64_t wall_start_us_ = 1'000'000'000'000'000;
  int64_t yield_step_us_ = 100;
  std::function<void()> on_yield_;
  std::function<void()> on_delay_;
};

}  // namespace pc
