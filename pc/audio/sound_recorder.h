// Records the sound bus for the simulated host's files: fm.csv (every data-port write),
// tones.csv (every sounded tone, chip channel key-on to key-off and speaker gate on to off) and
// audio.wav (chip and speaker mixed, mono, 16-bit, 48000 Hz).
#pragma once

#include <string>
#include <vector>

#include "pc/audio/sound_bus.h"

namespace pc {

class SoundRecorder final : public SoundListener {
 public:
  void OnSoundEvent(const SoundEvent& event) override;

  // Each returns false when the file cannot be written whole. `end_us` is the machine time at
  // which the recording ends: tones still sounding then have an empty end, the wave stops
  // there. A wave longer than the format's 32-bit sizes hold (4 GiB) is refused.
  bool WriteFmCsv(const std::string& path) const;
  bool WriteTonesCsv(const std::string& path, int64_t end_us) const;
  bool WriteWav(const std::string& path, int64_t end_us) const;

  const std::vector<SoundEvent>& Events() const { return events_; }

 private:
  std::vector<SoundEvent> events_;
};

}  // namespace pc
