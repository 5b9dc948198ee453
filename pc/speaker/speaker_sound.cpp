#include "pc/speaker/speaker_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pc/speaker/speaker.h"

namespace pc {

namespace {
// Half the swing of the cone: its fundamental sits a little below the chip's full voice.
constexpr float SquareLevel = 0.24f;
constexpr double SpeakerHighestHz = 16000.0;
constexpr double ConeLowestHz = 120.0;
constexpr double ConeHighestHz = 4500.0;
constexpr uint8_t BothGateBits = 0x03;
// A millionth of the quietest 16-bit step.
constexpr float RestLevel = 1.0f / 32768 / 1e6f;

float OnePoleCoefficient(double corner_hz, double rate_hz) {
  return static_cast<float>(std::exp(-2.0 * std::numbers::pi * corner_hz / rate_hz));
}

// The band-limited step's correction near an edge at phase 0 (polynomial approximation).
double EdgeCorrection(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

SpeakerSound::SpeakerSound(int sample_rate_hz)
    : sample_rate_hz_(sample_rate_hz),
      high_pass_coefficient_(OnePoleCoefficient(ConeLowestHz, sample_rate_hz)),
      low_pass_coefficient_(OnePoleCoefficient(ConeHighestHz, sample_rate_hz)) {}

void SpeakerSound::SetDivisor(uint16_t divisor) {
  const double hz = SpeakerHz(divisor);
  increment_ = hz > SpeakerHighestHz ? 0.0 : hz / sample_rate_hz_;
  phase_ = 0;
}

void SpeakerSound::SetGate(uint8_t bits) {
  const bool sounding = (bits & BothGateBits) == BothGateBits;
  if (sounding && !sounding_) phase_ = 0;
  sounding_ = sounding;
}

double SpeakerSound::Square() {
  if (!sounding_ || increment_ == 0.0) return 0.0;
  const double t = phase_;
  double half = 0.5 + t;
  if (half >= 1.0) half -= 1.0;
  const double value =
      (t < 0.5 ? 1.0 : -1.0) + EdgeCorrection(t, increment_) - EdgeCorrection(half, increment_);
  phase_ += increment_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return value;
}

void SpeakerSound::Mix(float* out, int count) {
  if (!sounding_ || increment_ == 0.0) {
    // A silent cone comes to rest; once it is far below the quietest sample it stays at rest
    // (and costs nothing) until it sounds again.
    const float largest = std::max({std::abs(high_pass_in_), std::abs(high_pass_out_),
                                    std::abs(low_pass_1_), std::abs(low_pass_2_)});
    if (largest < RestLevel) {
      high_pass_in_ = high_pass_out_ = low_pass_1_ = low_pass_2_ = 0.0f;
      return;
    }
  }
  for (int i = 0; i < count; ++i) {
    const float in = static_cast<float>(Square()) * SquareLevel;
    // High pass: y = a (y + x - x_prev); two low passes: y += (1 - a) (x - y).
    high_pass_out_ = high_pass_coefficient_ * (high_pass_out_ + in - high_pass_in_);
    high_pass_in_ = in;
    low_pass_1_ += (1.0f - low_pass_coefficient_) * (high_pass_out_ - low_pass_1_);
    low_pass_2_ += (1.0f - low_pass_coefficient_) * (low_pass_1_ - low_pass_2_);
    out[i] += low_pass_2_;
  }
}

}  // namespace pc
