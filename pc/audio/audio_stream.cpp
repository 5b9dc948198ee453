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
// grew, after a stall or when the device took fewer buffers at once): then it moves at once,
// forward only while nothing sounds (a move skips only silence) ...
constexpr int64_t AheadJumpUs = 1'000;
constexpr int64_t BehindJumpUs = 20'000;
// ... or after a stall this long, which broke the sound already (the race's sound may not pause
// for many seconds). A stream that started late at its first event never jumps while it sounds.
constexpr int64_t StallJumpUs = 100'000;
}  // namespace

AudioStream::AudioStream(const Clock& clock, int device_rate_hz)
    : clock_(clock), device_rate_hz_(device_rate_hz), mix_(device_rate_hz) {}

void AudioStream::OnSoundEvent(const SoundEvent& event) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (discarding_) return;
    wake = asleep_ && incoming_.empty();
    incoming_.push_back(event);
  }
  if (wake && wake_host_) wake_host_();
}

bool AudioStream::Sleep() {
  std::lock_guard lock(mutex_);
  if (!wants_sleep_ || !incoming_.empty()) return false;
  asleep_ = true;
  return true;
}

bool AudioStream::WantsToWake() {
  std::lock_guard lock(mutex_);
  return asleep_ && !incoming_.empty();
}

void AudioStream::WakeUp() {
  std::lock_guard lock(mutex_);
  asleep_ = wants_sleep_ = false;
  restart_ = true;
}

void AudioStream::Discard() {
  std::lock_guard lock(mutex_);
  discarding_ = true;
  incoming_.clear();
}

void AudioStream::FollowDevice(int64_t now_us, int frames) {
  const int64_t buffer_us = frames * MicrosecondsPerSecond / device_rate_hz_;
  if (!anchored_) {
    // At the margin behind the clock, or at the first event if it is older: its tone plays
    // whole.
    int64_t start_us = now_us - buffer_us - LatencyMarginUs;
    if (!taken_.empty()) {
      start_us = std::min(start_us, taken_.front().time_us - mix_.MadeAheadUs());
    }
    mix_.SetPositionUs(start_us);
    anchored_ = true;
    catching_up_ = true;
    rooms_.clear();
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
  // Over silence not past the first event that waits. A stream that started late at its first
  // event takes the first silence to catch up.
  if (behind <= 0) catching_up_ = false;
  const bool quiet = mix_.Quiet();
  const bool jump_forward = (quiet && behind >= (catching_up_ ? 1 : BehindJumpUs)) ||
                            (!quiet && !catching_up_ && behind >= StallJumpUs);
  if (jump_forward && quiet && !taken_.empty()) {
    const int64_t room_before_event =
        taken_.front().time_us - mix_.MadeAheadUs() - mix_.PositionUs();
    move = std::clamp(room_before_event, int64_t{0}, behind);
  }
  if (jump_forward && move == behind) catching_up_ = false;
  if (behind > -AheadJumpUs && !jump_forward) {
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
    if (asleep_) {  // until the host closes the device
      std::fill(out, out + frames, int16_t{0});
      return;
    }
    if (restart_) {
      restart_ = anchored_ = asked_sleep_ = false;
      silent_frames_ = 0;
    }
    std::swap(taken_, incoming_);
    // The host may not let the stream sleep now: events came since it asked.
    if (!taken_.empty()) wants_sleep_ = asked_sleep_ = false;
  }
  const int64_t now_us = clock_.NowUs();
  FollowDevice(now_us, frames);
  latency_us_ = now_us - mix_.PositionUs();
  for (const SoundEvent& e : taken_) mix_.Schedule(e);
  taken_.clear();
  mix_.Render(out, frames);
  CountSilence(out, frames);
}

void AudioStream::CountSilence(const int16_t* out, int frames) {
  const bool silent =
      mix_.Quiet() && std::all_of(out, out + frames, [](int16_t v) { return v == 0; });
  silent_frames_ = silent ? silent_frames_ + frames : 0;
  if (asked_sleep_ || !wake_host_ ||
      silent_frames_ * MicrosecondsPerSecond < SilenceBeforeSleepUs * device_rate_hz_) {
    return;
  }
  asked_sleep_ = true;
  {
    std::lock_guard lock(mutex_);
    wants_sleep_ = true;
  }
  wake_host_();
}

}  // namespace pc
