// The page's sound on machine time: the chip and the speaker mixed from switch-on, as
// grunzel-sim mixes its audio.wav, and handed to the page's AudioWorklet a chunk at a time, each
// stamped with the page's time at which it is to sound: its machine moment's due time plus a
// fixed latency. So a tone lasts exactly its length in samples whatever a timer's lateness, and
// samples that come too late (after a stall) are dropped by the worklet rather than played in a
// burst.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/audio/sound_bus.h"
#include "pc/audio/sound_mix.h"

namespace webhost {

// From a machine moment's due time to its sound: longer than a timer comes late while the page
// is busy, so that the samples of each wait reach the worklet before they sound.
inline constexpr int64_t SoundLatencyUs = 60'000;

class PageSound final : public pc::SoundListener {
 public:
  // `due_ms(us)`: the page's time at which machine moment `us` is due.
  PageSound(int rate_hz, std::function<double(int64_t)> due_ms);

  void OnSoundEvent(const pc::SoundEvent& event) override { mix_.Schedule(event); }
  // Mixes what machine time `now_us` has settled and hands it to the page; to be heard unless
  // `audible` is false (a game replayed to catch up, whose sound is long past).
  void Feed(int64_t now_us, bool audible = true);
  // Microseconds of page time until the worklet would run out of what was fed while a sound
  // lasts (the game waits for input meanwhile, and machine time stands); a huge value when
  // nothing sounds.
  int64_t UsUntilHungry(double page_now_ms) const;

 private:
  int rate_hz_;
  std::function<double(int64_t)> due_ms_;
  pc::SoundMix mix_;
  int64_t frames_ = 0;  // mixed since switch-on
  std::vector<int16_t> chunk_;
};

}  // namespace webhost
