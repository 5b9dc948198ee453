// Browsers let a page make sound only after the player's first key or click, but the game sets
// its FM voices up long before. The latch remembers the last value of every chip register and
// the speaker's state until the page's audio starts, then hands the audio stream that state (so
// it sounds what the machine sounds now) and every later event. It goes on knowing what sounds.
#pragma once

#include <array>
#include <cstdint>

#include "pc/audio/sound_bus.h"

namespace webhost {

class SoundLatch final : public pc::SoundListener {
 public:
  void OnSoundEvent(const pc::SoundEvent& event) override;
  // From now on events go to `stream`, starting with the latched state at `now_us`.
  void StartFeeding(pc::SoundListener* stream, int64_t now_us);
  // Whether a chip channel is keyed on or the speaker sounds.
  bool Sounding() const;

 private:
  std::array<uint8_t, 256> fm_{};
  std::array<bool, 256> fm_written_{};
  uint16_t divisor_ = 0;
  bool divisor_written_ = false;
  uint16_t gate_ = 0;
  pc::SoundListener* stream_ = nullptr;
};

}  // namespace webhost
