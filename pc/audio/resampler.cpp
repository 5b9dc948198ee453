#include "pc/audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc {

namespace {
// The pass band ends this far up the lower Nyquist frequency; the Kaiser window's
// transition band then closes before the Nyquist frequency, so nothing folds back audibly.
constexpr double CutoffOfNyquist = 0.85;
constexpr double KaiserBeta = 7.0;

double Sinc(double x) {
  if (std::abs(x) < 1e-12) return 1.0;
  return std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

// The modified Bessel function of the first kind, order 0. Not every standard library has
// std::cyl_bessel_i (emscripten's has not); its power series converges fast for the window's
// arguments (at most KaiserBeta).
double BesselI0(double x) {
#ifdef __cpp_lib_math_special_functions
  return std::cyl_bessel_i(0.0, x);
#else
  constexpr int SeriesTerms = 40;
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < SeriesTerms; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
  }
  return sum;
#endif
}
}  // namespace

Resampler::Resampler(int input_rate_hz, int output_rate_hz) : taps_((Phases + 1) * 2 * HalfTaps) {
  const double nyquist = std::min(input_rate_hz, output_rate_hz) / 2.0;
  const double cutoff = CutoffOfNyquist * nyquist / input_rate_hz;  // cycles per input sample
  const double window_norm = BesselI0(KaiserBeta);
  for (int p = 0; p <= Phases; ++p) {
    const double fraction = static_cast<double>(p) / Phases;
    float* row = &taps_[p * 2 * HalfTaps];
    double sum = 0;
    for (int k = 0; k < 2 * HalfTaps; ++k) {
      const double t = (k - (HalfTaps - 1)) - fraction;  // distance from the read position
      const double w = t / HalfTaps;
      const double window =
          std::abs(w) >= 1.0 ? 0.0 : BesselI0(KaiserBeta * std::sqrt(1.0 - w * w)) / window_norm;
      const double h = 2.0 * cutoff * Sinc(2.0 * cutoff * t) * window;
      row[k] = static_cast<float>(h);
      sum += h;
    }
    for (int k = 0; k < 2 * HalfTaps; ++k) row[k] = static_cast<float>(row[k] / sum);
  }
}

float Resampler::At(const float* at_index, double fraction) const {
  const double position = fraction * Phases;
  const int p = std::min(static_cast<int>(position), Phases - 1);
  const auto blend = static_cast<float>(position - p);
  const float* a = &taps_[p * 2 * HalfTaps];
  const float* b = a + 2 * HalfTaps;
  const float* in = at_index - (HalfTaps - 1);
  float sa = 0, sb = 0;
  for (int k = 0; k < 2 * HalfTaps; ++k) {
    sa += in[k] * a[k];
    sb += in[k] * b[k];
  }
  return sa + (sb - sa) * blend;
}

}  // namespace pc
