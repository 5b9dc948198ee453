// Machine time, for grunzel-sim and the page's machine-time tests: waiting advances it at once,
// stopping at every moment the script has something to do, so the script's input arrives
// exactly on time.
#pragma once

#include <functional>

#include "pc/clock/clock.h"

namespace host {

// Polling reads that find nothing new advance machine time by this much.
inline constexpr int64_t YieldStepUs = 100;

class MachineClock final : public pc::Clock {
 public:
  // `advance(now)` runs the script up to `now` and returns the next moment it wants the clock
  // to stop at (or a huge value).
  MachineClock(int64_t wall_start_us, std::function<int64_t(int64_t)> advance)
      : wall_start_us_(wall_start_us), advance_(std::move(advance)) {}

  int64_t NowUs() const override { return now_us_; }
  int64_t WallTimeUs() const override { return wall_start_us_ + now_us_; }
  void Delay(int64_t us) override;
  void Yield() override { Delay(YieldStepUs); }

 private:
  int64_t now_us_ = 0;
  int64_t wall_start_us_;
  std::function<int64_t(int64_t)> advance_;
};

}  // namespace host
