/*
 * Connects the machine's sound to an SDL device through one AudioStream, which the game's sound
 * bus feeds and SDL's callback drains. Open creates the stream and the device; Tend then closes
 * and reopens the device while the stream stays. Once given_up_ is set, Tend does nothing more.
 */
#include "host/sdl/audio_output.h"

#include <utility>

namespace sdlhost {

bool AudioOutput::Open(const pc::Clock& clock, pc::SoundBus& sound, std::function<void()> wake_host,
                       std::string& error) {
  stream_ = std::make_unique<pc::AudioStream>(clock, AudioRateHz);
  stream_->SetWakeHost(std::move(wake_host));
  sound.Subscribe(stream_.get());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
  } else if (OpenDevice(error)) {
    return true;
  }
  // Both failures end here, after the stream was subscribed, so it is told to discard what it
  // gets.
  stream_->Discard();
  given_up_ = true;
  return false;
}

bool AudioOutput::OpenDevice(std::string& error) {
  SDL_AudioSpec want{}, have{};
  want.freq = AudioRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = AudioBufferFrames;
  // SDL counts in bytes, Render in samples: 1024 bytes are 512 mono samples.
  want.callback = [](void* stream, Uint8* out, int bytes) {
    static_cast<pc::AudioStream*>(stream)->Render(reinterpret_cast<int16_t*>(out),
                                                  bytes / int(sizeof(int16_t)));
  };
  want.userdata = stream_.get();
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  // SDL opens a device paused; without this call the callback would get no turn to render.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool AudioOutput::Tend(std::string& error) {
  if (!stream_ || given_up_) return true;
  if (device_ && stream_->Sleep()) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  // Checked in the same call as the closing above, so a sound that arrives meanwhile reopens the
  // device at once.
  if (device_ || !stream_->WantsToWake()) return true;
  stream_->WakeUp();
  if (OpenDevice(error)) return true;
  stream_->Discard();
  given_up_ = true;
  return false;
}

void AudioOutput::Close() {
  if (stream_) stream_->Discard();
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  given_up_ = true;
}

}  // namespace sdlhost
