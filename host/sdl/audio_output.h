// The real host's sound: an SDL audio device that pulls the mix of the machine's sound
// (pc::AudioStream) from its own thread, mono, 16-bit, 48000 Hz, in buffers of 512 frames.
// Without a device the game plays silently, with one warning line.
#pragma once

#include <SDL.h>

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

  // Opens the device and starts it; false (with SDL's reason in `error`) when there is none.
  bool Open(pc::Clock& clock, pc::SoundBus& sound, std::string& error);
  // Stops the device; the audio thread no longer runs afterwards.
  void Close();
  bool Playing() const { return device_ != 0; }

 private:
  std::unique_ptr<pc::AudioStream> stream_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace sdlhost
