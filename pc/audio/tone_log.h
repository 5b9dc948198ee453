// The tones that a stream of sound events sounds: a chip channel from its key-on to its
// key-off, the speaker from the moment both gate bits are set until either is cleared. Each
// tone keeps the pitch it had when it started.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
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

// Follows the events as they come and hands on each tone once it has ended and every tone that
// started before it has been handed on: tones come out in the order they started (those
// starting together in the order they ended), with a few held at any time, however long the run.
class ToneTracker {
 public:
  using Sink = std::function<void(const Tone&)>;
  explicit ToneTracker(Sink sink) : sink_(std::move(sink)) {}

  void Add(const SoundEvent& event);
  // The end of the recording: the tones still sounding go out open, each in its place.
  void Finish();

 private:
  static constexpr int FmChannels = 9;
  struct Sounding {
    bool on = false;
    Tone tone;
  };
  void Start(Sounding& s, int64_t at, const char* device, double hz);
  void End(Sounding& s, int64_t at);
  void HandOnSettled();

  Sink sink_;
  std::array<uint8_t, FmChannels> frequency_low_{};
  std::array<Sounding, FmChannels> channels_;
  Sounding speaker_;
  uint16_t divisor_ = 0;
  std::vector<Tone> ended_;  // in the order they started, then ended
};

// Tones in the order they started; tones sounding at `end_us` are left open.
std::vector<Tone> ToneLog(const std::vector<SoundEvent>& events, int64_t end_us);

// The pitch a chip channel plays: 49716 * frequency number / 2^(20 - block).
double FmChannelHz(int frequency_number, int block);

}  // namespace pc
