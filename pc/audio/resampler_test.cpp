// The resampler against its definition: a Kaiser-windowed sinc at the read position, taken
// straight from the library's Bessel function, in double precision.
#include "pc/audio/resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace pc {
namespace {

constexpr int HalfTaps = Resampler::HalfTaps;

TEST(Resampler, BesselSeriesMatchesTheLibrary) {
  for (double x = 0; x <= 12; x += 0.01) {
    EXPECT_NEAR(BesselI0(x), std::cyl_bessel_i(0.0, x), 1e-13 * std::cyl_bessel_i(0.0, x)) << x;
  }
}

// The filter's output at `fraction` past in[0], computed tap by tap at that very position (the
// resampler reads its coefficients from a table of 512 phases, blended between neighbours,
// which stays within -86 dB of the signal).
double Defined(const float* in, double fraction, int input_hz, int output_hz) {
  const double cutoff = 0.85 * std::min(input_hz, output_hz) / 2.0 / input_hz;
  double out = 0, sum = 0;
  for (int k = -(HalfTaps - 1); k <= HalfTaps; ++k) {
    const double t = k - fraction, w = t / HalfTaps;
    if (std::abs(w) >= 1) continue;
    const double x = 2 * cutoff * t;
    const double sinc =
        std::abs(x) < 1e-12 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double h = 2 * cutoff * sinc * std::cyl_bessel_i(0.0, 7.0 * std::sqrt(1 - w * w)) /
                     std::cyl_bessel_i(0.0, 7.0);
    out += in[k] * h;
    sum += h;
  }
  return out / sum;
}

TEST(Resampler, ReadsTheDefinedFilterAtAnyPosition) {
  std::mt19937 random(17);
  std::uniform_real_distribution<float> sample(-1, 1);
  for (const auto& [input_hz, output_hz] : {std::pair{49716, 48000}, std::pair{44100, 48000}}) {
    const Resampler resampler(input_hz, output_hz);
    std::vector<float> signal(4 * HalfTaps);
    for (float& s : signal) s = sample(random);
    const float* at = &signal[2 * HalfTaps];
    for (double fraction : {0.0, 0.001, 0.25, 0.5, 0.7777, 0.999}) {
      EXPECT_NEAR(resampler.At(at, fraction), Defined(at, fraction, input_hz, output_hz), 5e-5)
          << input_hz << " Hz at " << fraction;
      // Coefficients kept for a fraction read exactly what the read blends itself.
      float taps[Resampler::Taps];
      resampler.Coefficients(fraction, taps);
      EXPECT_EQ(Resampler::Apply(at, taps), resampler.At(at, fraction)) << fraction;
    }
  }
}

}  // namespace
}  // namespace pc
