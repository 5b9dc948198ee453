// What the PC speaker sounds like: timer channel 2's square wave, band-limited so that no
// edge aliases, through the response of a small speaker cone (little bass, soft top).
//
// References:
// - Intel 8254 programmable interval timer data sheet: mode 3, a new count starts a new
//   high half
// - IBM PC/AT Technical Reference: the speaker's drive from timer 2 and port 61h
//
// The speaker sounds while both gate bits of port 61h are set; a new divisor restarts the
// square wave at the start of its high half. Pitches the cone cannot move at (above
// SpeakerHighestHz) stay silent.
#pragma once

#include <cstdint>

namespace pc {

class SpeakerSound {
 public:
  explicit SpeakerSound(int sample_rate_hz);

  void SetDivisor(uint16_t divisor);  // 0 counts as 65536
  void SetGate(uint8_t bits);         // port 61h bits 0 and 1
  // Adds `count` samples to `out`, in the mix's units (1.0 is full scale).
  void Mix(float* out, int count);

 private:
  double Square();

  double sample_rate_hz_;
  bool sounding_ = false;
  double phase_ = 0;      // in periods, 0..1; the high half first
  double increment_ = 0;  // periods per sample
  // The cone: one high-pass pole and two low-pass poles.
  float high_pass_coefficient_, low_pass_coefficient_;
  float high_pass_in_ = 0, high_pass_out_ = 0, low_pass_1_ = 0, low_pass_2_ = 0;
};

}  // namespace pc
