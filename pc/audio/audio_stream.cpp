#include "pc/audio/audio_stream.h"

#include <algorithm>
#include <utility>

namespace pc {

namespace {
constexpr int64_t MicrosecondsPerSecond = 1'000'000;
// Room left between the end of a buffer and the machine clock: for an event on its way from
// the game thread and for the resampler's look-ahead.
constexpr int64_t LatencyMarginUs = 4'000;
// The callbacks the latency is sized from.
constexpr int64_t CadenceWindowUs = 500'000;
// Following the device's clock: at most this fast (1000 ppm: 10 microseconds a 512-frame
// buffer, half a chip sample) ...
constexpr int64_t FollowPartsPerMillion = 1'000;
// ... unless the stream is this far ahead (events would come too late) or behind (the latency
// grew, after a stall or when the device took fewer buffers at once): then it moves at once.
constexpr int64_t AheadJumpUs = 1'000;
constexpr int64_t BehindJumpUs = 20'000;
}  // namespace

AudioStream::AudioStream(const Clock& clock, int device_rate_hz)
    : clock_(clock), device_rate_hz_(device_rate_hz), mix_(device_rate_hz) {}

void AudioStream::OnSoundEvent(const SoundEvent& event) {
  std::lock_guard lock(mutex_);
  incoming_.push_back(event);
}

void AudioStream::FollowDevice(int64_t now_us, int frames) {
  const int64_t buffer_us = frames * MicrosecondsPerSecond / device_rate_hz_;
  if (!anchored_) {
    mix_.SetPositionUs(now_us - buffer_us - LatencyMarginUs);
    anchored_ = true;
  }
  const int64_t room = now_us - (mix_.PositionUs() + buffer_us);
  while (!rooms_.empty() && rooms_.back().room_plus_moved_us >= room + moved_us_) {
    rooms_.pop_back();
  }
  rooms_.push_back({now_us, room + moved_us_});
  while (rooms_.front().at_us < now_us - CadenceWindowUs) rooms_.pop_front();

  const int64_t least_room = rooms_.front().room_plus_moved_us - moved_us_;
  const int64_t behind = least_room - LatencyMarginUs;  // negative when ahead
  int64_t move = behind;
  if (behind > -AheadJumpUs && behind < BehindJumpUs) {
    const int64_t step =
        std::max<int64_t>(1, buffer_us * FollowPartsPerMillion / MicrosecondsPerSecond);
    move = std::clamp(behind, -step, step);
  }
  if (move != 0) {
    mix_.SetPositionUs(mix_.PositionUs() + move);
    moved_us_ += move;
  }
}

void AudioStream::Render(int16_t* out, int frames) {
  if (frames <= 0) return;
  {
    std::lock_guard lock(mutex_);
    std::swap(taken_, incoming_);
  }
  const int64_t now_us = clock_.NowUs();
  FollowDevice(now_us, frames);
  latency_us_ = now_us - mix_.PositionUs();
  for (const SoundEvent& e : taken_) mix_.Schedule(e);
  taken_.clear();
  mix_.Render(out, frames);
}

}  // namespace pc
