/*
 * Moves machine time in hops, so that the script runs at each moment it asked for.
 */
#include "host/core/machine_clock.h"

namespace host {

void MachineClock::Delay(int64_t us) {
  const int64_t target = now_us_ + (us > 0 ? us : 0);
  for (;;) {
    const int64_t next = advance_(now_us_);
    // A next moment that is not later than now would hop forever, so it ends the loop too.
    if (next > target || next <= now_us_) break;
    now_us_ = next;
  }
  now_us_ = target;
  advance_(now_us_);
}

}  // namespace host
