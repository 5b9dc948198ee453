// A band-limited change of sample rate: a windowed-sinc (Kaiser) low-pass below both rates'
// Nyquist frequencies, read at any fractional position between input samples.
#pragma once

#include <vector>

namespace pc {

class Resampler {
 public:
  Resampler(int input_rate_hz, int output_rate_hz);

  // Input samples needed on either side of a read position.
  static constexpr int HalfTaps = 24;
  static constexpr int Taps = 2 * HalfTaps;

  // The signal at input position `index + fraction` (0 <= fraction < 1); `at_index` points to
  // input sample `index`, with HalfTaps - 1 samples before it and HalfTaps after it readable.
  float At(const float* at_index, double fraction) const;

  // The Taps coefficients a read at `fraction` weighs the input with, for a caller that reads
  // at the same few fractions again and again and keeps them.
  void Coefficients(double fraction, float* taps) const;
  // The read at the fraction whose coefficients `taps` are.
  static float Apply(const float* at_index, const float* taps);

 private:
  static constexpr int Phases = 512;
  // The row of the phase at or below `fraction` and how far the fraction lies towards the next.
  const float* Row(double fraction, float& blend) const;
  // Phases rows, each Taps coefficients of its phase followed by Taps steps to the next
  // phase's, so that a read blends its coefficients with one multiply-add each.
  std::vector<float> rows_;
};

// The modified Bessel function of the first kind and order 0, which shapes the Kaiser window,
// by its power series (exact to double precision for the arguments a window takes).
double BesselI0(double x);

}  // namespace pc
