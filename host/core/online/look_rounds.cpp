/*
 * Groups looks into rounds by the gaps between them and extrapolates from the spacing of the last
 * two round starts.
 */
#include "host/core/online/look_rounds.h"

namespace host::online {

void LookRounds::Looked(int64_t moment_us) {
  if (last_look_us_ < 0 || moment_us - last_look_us_ >= LookRoundGapUs) {
    previous_us_ = round_us_;
    round_us_ = moment_us;
  }
  last_look_us_ = moment_us;
}

std::optional<int64_t> LookRounds::NextAfterUs(int64_t after_us) const {
  if (previous_us_ < 0 || last_look_us_ - round_us_ >= LookRoundGapUs) return std::nullopt;
  const int64_t period = round_us_ - previous_us_;
  // Always lands strictly after `after_us`: with rounds at 0 and 90 ms, 180 gives 90 / 90 + 1 = 2
  // periods, so 270.
  const int64_t periods = after_us < round_us_ ? 1 : (after_us - round_us_) / period + 1;
  if (periods > LookRoundsAhead) return std::nullopt;
  return round_us_ + periods * period;
}

}  // namespace host::online
