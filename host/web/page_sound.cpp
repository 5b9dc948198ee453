#include "host/web/page_sound.h"

#include <algorithm>
#include <limits>

#include "host/web/browser.h"

namespace webhost {

namespace {
constexpr int64_t MicrosecondsPerSecond = 1'000'000;
constexpr double UsPerMs = 1000.0;
// The mix reads this far past its position (the resampler's taps): the events of that stretch
// must all be known before it is mixed.
constexpr int64_t MixLagUs = 1'000;
// A chunk is at most this long; a long pause is fed in several.
constexpr int ChunkFrames = 8192;
// What is left to play when the sound is fed again while machine time stands.
constexpr int64_t HungryMarginUs = SoundLatencyUs / 2;
}  // namespace

PageSound::PageSound(int rate_hz, std::function<double(int64_t)> due_ms)
    : rate_hz_(rate_hz), due_ms_(std::move(due_ms)), mix_(rate_hz), chunk_(ChunkFrames) {}

void PageSound::Feed(int64_t now_us, bool audible) {
  const int64_t until_us = std::max<int64_t>(0, now_us - MixLagUs);
  const int64_t until = until_us / MicrosecondsPerSecond * rate_hz_ +
                        until_us % MicrosecondsPerSecond * rate_hz_ / MicrosecondsPerSecond;
  while (frames_ < until) {
    const int n = static_cast<int>(std::min<int64_t>(ChunkFrames, until - frames_));
    const int64_t first_us = mix_.PositionUs();
    mix_.Render(chunk_.data(), n);
    const bool silent = !audible || std::all_of(chunk_.begin(), chunk_.begin() + n,
                                                [](int16_t v) { return v == 0; });
    PlaySound(chunk_.data(), n, static_cast<double>(frames_),
              due_ms_(first_us) + static_cast<double>(SoundLatencyUs) / UsPerMs, silent);
    frames_ += n;
  }
}

int64_t PageSound::UsUntilHungry(double page_now_ms) const {
  if (mix_.Quiet()) return std::numeric_limits<int64_t>::max() / 2;
  const double runs_out_ms =
      due_ms_(mix_.PositionUs()) + static_cast<double>(SoundLatencyUs) / UsPerMs;
  return std::max<int64_t>(
      0, static_cast<int64_t>((runs_out_ms - page_now_ms) * UsPerMs) - HungryMarginUs);
}

}  // namespace webhost
