// The tones that a stream of sound events sounds: a chip channel from its key-on to its
// key-off, the speaker from the moment both gate bits are set until either is cleared. Each
// tone keeps the pitch it had when it started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/audio/sound_bus.h"

namespace pc {

inline constexpr int64_t ToneStillSounding = -1;

struct Tone {
  int64_t start_us = 0;
  int64_t end_us = ToneStillSounding;
  std::string device;  // "fm" or "speaker"
  double hz = 0;
};

// Tones in the order they started; tones sounding at `end_us` are left open.
std::vector<Tone> ToneLog(const std::vector<SoundEvent>& events, int64_t end_us);

// The pitch a chip channel plays: 49716 * frequency number / 2^(20 - block).
double FmChannelHz(int frequency_number, int block);

}  // namespace pc
