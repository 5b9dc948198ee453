// A machine for the sound tests: the game's test machine, with every sound event kept.
#pragma once

#include <vector>

#include "game/platform.h"
#include "game/test_machine.h"
#include "pc/audio/tone_log.h"

namespace game {

class SoundTestMachine : public pc::SoundListener {
 public:
  explicit SoundTestMachine(bool fm_chip_present) : rig_(fm_chip_present) {
    rig_.machine.sound.Subscribe(this);
  }

  void OnSoundEvent(const pc::SoundEvent& event) override { events_.push_back(event); }

  std::vector<pc::SoundEvent>& Events() { return events_; }
  std::vector<pc::Tone> Tones() { return pc::ToneLog(events_, rig_.clock.NowUs()); }
  pc::ManualClock& Clock() { return rig_.clock; }

 private:
  TestMachine rig_;
  std::vector<pc::SoundEvent> events_;
};

}  // namespace game
