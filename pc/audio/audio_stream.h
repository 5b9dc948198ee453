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
// cadence or a stall moves the stream at once, and forward only while nothing sounds, so that
// no tone is cut.
//
// A host whose device costs while it plays silence may let it sleep: after a stretch of
// silence the stream asks for that (SetWakeHost's call), the host puts it to sleep and closes
// the device; the game's next event asks again, and the host wakes the stream and opens the
// device. The stream starts anew at its first event, so that the tone plays whole, late by the
// time the device took to open.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "pc/audio/sound_bus.h"
#include "pc/audio/sound_mix.h"
#include "pc/clock/clock.h"

namespace pc {

class AudioStream final : public SoundListener {
 public:
  // Long enough that the gaps between a race's sounds keep the device open.
  static constexpr int64_t SilenceBeforeSleepUs = 2'000'000;

  // The clock's NowUs() is read from the audio thread and must be safe to call there.
  AudioStream(const Clock& clock, int device_rate_hz);

  // From the game thread (through the sound bus): queues the event.
  void OnSoundEvent(const SoundEvent& event) override;
  // Called from the audio device's thread: fills `frames` mono samples.
  void Render(int16_t* out, int frames);

  // How far the first sample of the last buffer ran behind the machine clock (audio thread
  // only), in microseconds.
  int64_t LatencyUs() const { return latency_us_; }

  // The host's call to tend the stream: from the audio thread once the stream has been silent
  // for SilenceBeforeSleepUs, from the game thread at the first event while it sleeps. It must
  // only signal the host's thread. Set before the device starts.
  void SetWakeHost(std::function<void()> call) { wake_host_ = std::move(call); }
  // From the host's thread: puts the stream to sleep if it has asked to and nothing is queued
  // since (true); until WakeUp, callbacks give silence and events wait.
  bool Sleep();
  // Whether the stream sleeps while events wait for it.
  bool WantsToWake();
  // Before the device starts again: the next callback starts the stream at its first event.
  void WakeUp();
  // For good: events are dropped from now on (the device could not be opened).
  void Discard();

 private:
  // Moves the stream so that the most demanding recent callback keeps the margin.
  void FollowDevice(int64_t now_us, int frames);
  // Counts the silence and asks the host to let the stream sleep once it has lasted.
  void CountSilence(const int16_t* out, int frames);

  const Clock& clock_;
  int device_rate_hz_;

  std::function<void()> wake_host_;

  std::mutex mutex_;
  // Guarded by mutex_.
  std::vector<SoundEvent> incoming_;
  bool wants_sleep_ = false;  // the audio thread asked the host to let the stream sleep
  bool asleep_ = false;
  bool restart_ = false;  // woken up: the next callback starts the stream anew
  bool discarding_ = false;

  // The audio thread's own.
  std::vector<SoundEvent> taken_;
  SoundMix mix_;
  bool anchored_ = false;
  bool catching_up_ = false;  // started behind: the first silence takes up the latency
  int64_t latency_us_ = 0;
  int64_t silent_frames_ = 0;  // the device's frames that were silent, up to this buffer
  bool asked_sleep_ = false;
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
