#include "host/web/machine_time_clock.h"

namespace webhost {

void MachineTimeClock::Delay(int64_t us) {
  const int64_t target = now_us_ + (us > 0 ? us : 0);
  for (int64_t next = turn_(now_us_); next > now_us_ && next <= target; next = turn_(now_us_)) {
    now_us_ = next;
  }
  now_us_ = target;
  turn_(now_us_);
}

}  // namespace webhost
