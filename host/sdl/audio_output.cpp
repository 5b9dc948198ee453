#include "host/sdl/audio_output.h"

namespace sdlhost {

bool AudioOutput::Open(pc::Clock& clock, pc::SoundBus& sound, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = AudioRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = AudioBufferFrames;
  want.callback = [](void* self, Uint8* out, int bytes) {
    static_cast<AudioOutput*>(self)->stream_->Render(reinterpret_cast<int16_t*>(out),
                                                     bytes / int(sizeof(int16_t)));
  };
  want.userdata = this;
  stream_ = std::make_unique<pc::AudioStream>(clock, AudioRateHz);
  sound.Subscribe(stream_.get());
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace sdlhost
