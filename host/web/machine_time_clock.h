// Tests only: machine time for the page, as grunzel-sim keeps it. Waiting advances it at once,
// stopping at every moment the script has something to do; `turn(now)` runs there (the script,
// and now and then the page's own turn) and returns the next such moment.
#pragma once

#include <functional>

#include "pc/clock/clock.h"

namespace webhost {

// Polling reads that find nothing new advance machine time by this much, as in grunzel-sim.
inline constexpr int64_t MachineYieldStepUs = 100;

class MachineTimeClock final : public pc::Clock {
 public:
  MachineTimeClock(int64_t wall_start_us, std::function<int64_t(int64_t)> turn)
      : wall_start_us_(wall_start_us), turn_(std::move(turn)) {}

  int64_t NowUs() const override { return now_us_; }
  int64_t WallTimeUs() const override { return wall_start_us_ + now_us_; }
  void Delay(int64_t us) override;
  void Yield() override { Delay(MachineYieldStepUs); }

 private:
  int64_t now_us_ = 0;
  int64_t wall_start_us_;
  std::function<int64_t(int64_t)> turn_;
};

}  // namespace webhost
