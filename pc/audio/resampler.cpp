#include "pc/audio/resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pc {

namespace {
// The pass band ends this far up the lower Nyquist frequency; the Kaiser window's
// transition band then closes before the Nyquist frequency, so nothing folds back audibly.
constexpr double CutoffOfNyquist = 0.85;
constexpr double KaiserBeta = 7.0;
// Partial sums the dot product keeps apart, so that the compiler can add them side by side in
// one vector register.
constexpr int Lanes = 8;

double Sinc(double x) {
  if (std::abs(x) < 1e-12) return 1.0;
  return std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}
}  // namespace

double BesselI0(double x) {
  // The sum over k of ((x/2)^k / k!)^2; every term is positive, so the sum stops once a term no
  // longer changes it.
  const double quarter_square = x * x / 4;
  double term = 1, sum = 1;
  for (int k = 1;; ++k) {
    term *= quarter_square / (double(k) * k);
    if (sum + term == sum) return sum;
    sum += term;
  }
}

Resampler::Resampler(int input_rate_hz, int output_rate_hz) : rows_(Phases * 2 * Taps) {
  static_assert(Taps % Lanes == 0);
  const double nyquist = std::min(input_rate_hz, output_rate_hz) / 2.0;
  const double cutoff = CutoffOfNyquist * nyquist / input_rate_hz;  // cycles per input sample
  const double window_norm = BesselI0(KaiserBeta);
  std::vector<std::array<float, Taps>> taps(Phases + 1);
  for (int p = 0; p <= Phases; ++p) {
    const double fraction = static_cast<double>(p) / Phases;
    double sum = 0;
    std::array<double, Taps> h{};
    for (int k = 0; k < Taps; ++k) {
      const double t = (k - (HalfTaps - 1)) - fraction;  // distance from the read position
      const double w = t / HalfTaps;
      const double window =
          std::abs(w) >= 1.0 ? 0.0 : BesselI0(KaiserBeta * std::sqrt(1.0 - w * w)) / window_norm;
      h[k] = 2.0 * cutoff * Sinc(2.0 * cutoff * t) * window;
      sum += h[k];
    }
    for (int k = 0; k < Taps; ++k) taps[p][k] = static_cast<float>(h[k] / sum);
  }
  for (int p = 0; p < Phases; ++p) {
    float* row = &rows_[p * 2 * Taps];
    for (int k = 0; k < Taps; ++k) {
      row[k] = taps[p][k];
      row[Taps + k] = taps[p + 1][k] - taps[p][k];
    }
  }
}

const float* Resampler::Row(double fraction, float& blend) const {
  const double position = fraction * Phases;
  const int p = std::min(static_cast<int>(position), Phases - 1);
  blend = static_cast<float>(position - p);
  return &rows_[p * 2 * Taps];
}

void Resampler::Coefficients(double fraction, float* taps) const {
  float blend;
  const float* tap = Row(fraction, blend);
  const float* step = tap + Taps;
  for (int k = 0; k < Taps; ++k) taps[k] = tap[k] + step[k] * blend;
}

// Blends the coefficients as it reads (Coefficients and Apply in one pass).
float Resampler::At(const float* at_index, double fraction) const {
  float blend;
  const float* tap = Row(fraction, blend);
  const float* step = tap + Taps;
  const float* in = at_index - (HalfTaps - 1);
  float sums[Lanes] = {};
  for (int k = 0; k < Taps; k += Lanes) {
    for (int j = 0; j < Lanes; ++j) sums[j] += in[k + j] * (tap[k + j] + step[k + j] * blend);
  }
  float total = 0;
  for (float s : sums) total += s;
  return total;
}

float Resampler::Apply(const float* at_index, const float* taps) {
  const float* in = at_index - (HalfTaps - 1);
  float sums[Lanes] = {};
  for (int k = 0; k < Taps; k += Lanes) {
    for (int j = 0; j < Lanes; ++j) sums[j] += in[k + j] * taps[k + j];
  }
  float total = 0;
  for (float s : sums) total += s;
  return total;
}

}  // namespace pc
