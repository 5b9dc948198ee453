#include "pc/audio/sound_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace pc {

namespace {
constexpr int64_t MicrosecondsPerSecond = 1'000'000;
// One operator at full level plays at 30 % of full scale: room for the chip's other voices.
constexpr float FmLevel = 0.30f / FmOperatorFullScale;
constexpr int FmBlockSamples = 256;
// The output's coupling capacitor: DC and the slowest drift go.
constexpr double DcCornerHz = 5.0;
// Above the knee, levels bend smoothly towards full scale and never reach it.
constexpr float SoftClipKnee = 0.8f;
constexpr float SoftClipCeiling = 0.98f;
constexpr float Int16Full = 32767.0f;
// The longest cycle of read positions whose coefficients are kept (48000 Hz from the chip's
// rate: 4000, 750 KiB).
constexpr int64_t LongestKeptCycle = 8192;

// A level in -1..1 as a sample, rounded half away from zero as std::lround does (exact in
// double precision for every float of this range).
int16_t ToSample(float level) {
  const double scaled = static_cast<double>(level * Int16Full);
  return static_cast<int16_t>(static_cast<int>(scaled < 0 ? scaled - 0.5 : scaled + 0.5));
}
}  // namespace

SoundMix::SoundMix(int output_rate_hz)
    : output_rate_hz_(output_rate_hz),
      speaker_(FmSampleRateHz),
      resampler_(FmSampleRateHz, output_rate_hz),
      input_(Resampler::HalfTaps, 0.0f),
      fm_block_(FmBlockSamples),
      dc_coefficient_(
          static_cast<float>(std::exp(-2.0 * std::numbers::pi * DcCornerHz / output_rate_hz))) {
  input_base_ = -Resampler::HalfTaps;  // silence before the first sample
  cycle_ = output_rate_hz / std::gcd(output_rate_hz, FmSampleRateHz);
  if (cycle_ > LongestKeptCycle) return;
  cycle_taps_.resize(static_cast<size_t>(cycle_) * Resampler::Taps);
  for (int64_t m = 0; m < cycle_; ++m) {
    const int64_t scaled = m * FmSampleRateHz;
    const double fraction = static_cast<double>(scaled % output_rate_hz_) / output_rate_hz_;
    resampler_.Coefficients(fraction, &cycle_taps_[m * Resampler::Taps]);
  }
}

int64_t SoundMix::PositionUs() const {
  return origin_us_ + output_index_ * MicrosecondsPerSecond / output_rate_hz_;
}

int64_t SoundMix::MadeAheadUs() const {
  const int64_t made_us = (produced_ * MicrosecondsPerSecond + FmSampleRateHz - 1) / FmSampleRateHz;
  return made_us - output_index_ * MicrosecondsPerSecond / output_rate_hz_;
}

void SoundMix::SetPositionUs(int64_t us) {
  origin_us_ = us - output_index_ * MicrosecondsPerSecond / output_rate_hz_;
}

void SoundMix::Schedule(const SoundEvent& event) {
  pending_.push_back(event);
}

void SoundMix::Apply(const SoundEvent& event) {
  switch (event.kind) {
    case SoundEventKind::FmWrite:
      fm_.Write(event.reg, static_cast<uint8_t>(event.value));
      break;
    case SoundEventKind::SpeakerDivisor:
      speaker_.SetDivisor(event.value);
      break;
    case SoundEventKind::SpeakerGate:
      speaker_.SetGate(static_cast<uint8_t>(event.value));
      break;
  }
}

int64_t SoundMix::InputIndexAt(int64_t us) const {
  const int64_t scaled = (us - origin_us_) * FmSampleRateHz;
  if (scaled <= 0) return 0;
  return (scaled + MicrosecondsPerSecond - 1) / MicrosecondsPerSecond;
}

void SoundMix::ProduceInput(int64_t until_index) {
  while (produced_ < until_index) {
    int64_t next_event = until_index;
    if (!pending_.empty()) {
      const int64_t at = InputIndexAt(pending_.front().time_us);
      if (at <= produced_) {
        Apply(pending_.front());
        pending_.pop_front();
        continue;
      }
      next_event = std::min(next_event, at);
    }
    const int count = static_cast<int>(std::min<int64_t>(next_event - produced_, FmBlockSamples));
    const size_t start = input_.size();
    input_.resize(start + count, 0.0f);
    if (fm_.Silent()) {
      fm_.Rest(count);
    } else {
      fm_.Generate(fm_block_.data(), count);
      for (int i = 0; i < count; ++i)
        input_[start + i] = static_cast<float>(fm_block_[i]) * FmLevel;
    }
    speaker_.Mix(&input_[start], count);
    for (int i = count - 1; i >= 0; --i) {
      if (input_[start + i] != 0.0f) {
        newest_sound_ = produced_ + i;
        break;
      }
    }
    produced_ += count;
  }
}

float SoundMix::Finish(float sample) {
  dc_out_ = dc_coefficient_ * (dc_out_ + sample - dc_in_);
  dc_in_ = sample;
  const float a = std::abs(dc_out_);
  if (a <= SoftClipKnee) return dc_out_;
  const float room = SoftClipCeiling - SoftClipKnee;
  const float bent = SoftClipKnee + room * std::tanh((a - SoftClipKnee) / room);
  return std::copysign(bent, dc_out_);
}

bool SoundMix::Quiet() const {
  const int64_t next_index = output_index_ * FmSampleRateHz / output_rate_hz_;
  return pending_.empty() && fm_.Silent() && newest_sound_ < next_index - (Resampler::HalfTaps - 1);
}

bool SoundMix::Settled() const {
  return dc_in_ == 0.0f && dc_coefficient_ * dc_out_ == dc_out_;
}

void SoundMix::Render(int16_t* out, int frames) {
  if (frames <= 0) return;
  // All the input this buffer reads, made in blocks that end only at events.
  const int64_t first_index = output_index_ * FmSampleRateHz / output_rate_hz_;
  const int64_t last_index = (output_index_ + frames - 1) * FmSampleRateHz / output_rate_hz_;
  ProduceInput(last_index + Resampler::HalfTaps + 1);
  // Silence resamples to silence: most of the time nothing sounds.
  auto silent_at = [&](int64_t index) { return newest_sound_ < index - (Resampler::HalfTaps - 1); };
  if (silent_at(first_index) && Settled()) {
    std::fill(out, out + frames, ToSample(Finish(0.0f)));
    output_index_ += frames;
  } else {
    // The read position and the place in the cycle step on by whole numbers, without a
    // division a sample.
    const int64_t whole_step = FmSampleRateHz / output_rate_hz_;
    const int64_t remainder_step = FmSampleRateHz % output_rate_hz_;
    int64_t index = first_index;
    int64_t remainder = output_index_ * FmSampleRateHz % output_rate_hz_;
    int64_t in_cycle = cycle_taps_.empty() ? 0 : output_index_ % cycle_;
    for (int j = 0; j < frames; ++j) {
      float value = 0.0f;
      if (!silent_at(index)) {
        const float* at = &input_[index - input_base_];
        if (cycle_taps_.empty()) {
          value = resampler_.At(at, static_cast<double>(remainder) / output_rate_hz_);
        } else {
          value = Resampler::Apply(at, &cycle_taps_[in_cycle * Resampler::Taps]);
        }
      }
      out[j] = ToSample(Finish(value));
      index += whole_step;
      remainder += remainder_step;
      if (remainder >= output_rate_hz_) {
        remainder -= output_rate_hz_;
        ++index;
      }
      if (++in_cycle == cycle_) in_cycle = 0;
    }
    output_index_ += frames;
  }
  // Keep only what the next read position still reaches back to.
  const int64_t next_index = output_index_ * FmSampleRateHz / output_rate_hz_;
  const int64_t keep_from = next_index - Resampler::HalfTaps;
  if (keep_from > input_base_) {
    input_.erase(input_.begin(), input_.begin() + (keep_from - input_base_));
    input_base_ = keep_from;
  }
}

}  // namespace pc
