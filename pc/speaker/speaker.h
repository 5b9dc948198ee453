// The PC speaker: timer channel 2 of the 8253/8254 (ports 42h and 43h) as a square-wave
// generator at 1193182 Hz / divisor, and the gate bits 0 and 1 of port 61h.
//
// References:
// - Intel 8254 programmable interval timer data sheet: mode 3 (square wave), the control word
//   at 43h and the counter loaded low byte first at 42h
// - IBM PC/AT Technical Reference: system control port B (61h), bit 0 timer 2 gate, bit 1
//   speaker data
#pragma once

#include <cstdint>

#include "pc/audio/sound_bus.h"
#include "pc/clock/clock.h"

namespace pc {

inline constexpr uint32_t PitInputHz = 1193182;
inline constexpr uint32_t PitFullDivisor = 65536;  // what a divisor of 0 counts as

// The speaker's pitch for a timer divisor.
inline double SpeakerHz(uint16_t divisor) {
  return static_cast<double>(PitInputHz) / (divisor == 0 ? PitFullDivisor : divisor);
}

class Speaker {
 public:
  Speaker(const Clock& clock, SoundBus& bus);

  void WritePitControl(uint8_t value);   // port 43h
  void WritePitChannel2(uint8_t value);  // port 42h
  uint8_t ReadPort61() const { return port61_; }
  void WritePort61(uint8_t value);

 private:
  const Clock& clock_;
  SoundBus& bus_;
  uint8_t port61_ = 0;
  uint16_t divisor_ = 0;
  bool low_byte_next_ = true;
};

}  // namespace pc
