// The real host's sound: an SDL audio device that pulls the mix of the machine's sound
// (pc::AudioStream) from its own thread, mono, 16-bit, 48000 Hz, in buffers of 512 frames.
// Without a device the game plays silently, with one warning line.
//
// SDL wakes its audio thread for every buffer even while a device is paused, so after a stretch
// of silence the device is closed, and opened again when the game next sounds. Opening and
// closing are the host thread's (Tend): closing joins the audio thread, so it never happens in
// a callback; the audio thread and the game thread only signal, through the call given to Open.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "pc/audio/audio_stream.h"
#include "pc/audio/sound_bus.h"
#include "pc/clock/clock.h"

namespace sdlhost {

inline constexpr int AudioRateHz = 48000;
inline constexpr int AudioBufferFrames = 512;

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() { Close(); }

  // Opens the device and starts it; false (with SDL's reason in `error`) when there is none,
  // and the machine's sound is dropped from then on. `wake_host` (from any thread) asks the
  // host thread to call Tend soon.
  bool Open(const pc::Clock& clock, pc::SoundBus& sound, std::function<void()> wake_host,
            std::string& error);
  // On the host thread whenever it wakes: lets the device sleep after the silence, or opens it
  // again for the game's next sound. False, once, with SDL's reason, when it cannot be opened
  // again; the game then plays on silently.
  bool Tend(std::string& error);
  // Stops the device for good; the audio thread no longer runs afterwards.
  void Close();
  // Whether a device plays (false while it sleeps, without one, and after Close).
  bool Playing() const { return device_ != 0; }
  // Whether the device sleeps and opens again at the next sound.
  bool Sleeping() const { return stream_ && !device_ && !given_up_; }

 private:
  bool OpenDevice(std::string& error);

  std::unique_ptr<pc::AudioStream> stream_;
  SDL_AudioDeviceID device_ = 0;
  bool given_up_ = false;  // no device, for good
};

}  // namespace sdlhost
