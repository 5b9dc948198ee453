// The real host's sound: renders the sound bus's events into the audio device's sample stream,
// each event at its machine time, a small latency behind the game.
//
// Every device callback asks for samples ahead of what the machine has done: the stream keeps
// the last sample of each buffer at least a margin behind the machine clock, so that every
// event of that buffer has arrived before it is rendered and lands on its own sample. How far
// ahead the device asks is learnt from the callbacks themselves: a device that takes two or
// four buffers at once (a server's quantum) is given that much more latency, from the most
// demanding callback of the last half second. The device's clock drifts against the machine's
// (a few per cent on some drivers, parts per million on good ones); the stream follows it in
// steps far below a chip sample per buffer, so tones keep their length. Only a change of
// cadence or a stall moves the stream at once.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "pc/audio/sound_bus.h"
#include "pc/audio/sound_mix.h"
#include "pc/clock/clock.h"

namespace pc {

class AudioStream final : public SoundListener {
 public:
  // The clock's NowUs() is read from the audio thread and must be safe to call there.
  AudioStream(const Clock& clock, int device_rate_hz);

  // From the game thread (through the sound bus): queues the event.
  void OnSoundEvent(const SoundEvent& event) override;
  // Called from the audio device's thread: fills `frames` mono samples.
  void Render(int16_t* out, int frames);

  // How far the first sample of the last buffer ran behind the machine clock (audio thread
  // only), in microseconds.
  int64_t LatencyUs() const { return latency_us_; }

 private:
  // Moves the stream so that the most demanding recent callback keeps the margin.
  void FollowDevice(int64_t now_us, int frames);

  const Clock& clock_;
  int device_rate_hz_;

  std::mutex mutex_;
  std::vector<SoundEvent> incoming_;  // guarded by mutex_

  // The audio thread's own.
  std::vector<SoundEvent> taken_;
  SoundMix mix_;
  bool anchored_ = false;
  int64_t latency_us_ = 0;
  // How far the stream has been moved forward in all, and for recent callbacks the room their
  // buffer's end left before the clock, plus the move at the time (so that later moves apply
  // to them too): the smallest first, each later one larger (a sliding minimum).
  int64_t moved_us_ = 0;
  struct Room {
    int64_t at_us;
    int64_t room_plus_moved_us;
  };
  std::deque<Room> rooms_;
};

}  // namespace pc
