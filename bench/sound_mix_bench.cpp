// The audio thread's work for one device buffer (512 frames at 48000 Hz): the mix while a chip
// tone sounds (as in a race), while the speaker sounds (a machine without the chip), and in
// silence (nothing sounding, the output's filter settled).
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/audio/sound_mix.h"

namespace {

constexpr int DeviceRateHz = 48000;
constexpr int BufferFrames = 512;

void Write(pc::SoundMix& mix, uint8_t reg, uint8_t value) {
  mix.Schedule({0, pc::SoundEventKind::FmWrite, reg, value});
}

enum class Sound { Chip, Speaker, None };

void MixBuffer(benchmark::State& bench, Sound sound) {
  pc::SoundMix mix(DeviceRateHz);
  if (sound == Sound::Chip) {  // a held tone on channel 2
    const uint8_t voice[][2] = {{0x22, 0x21}, {0x42, 0x10}, {0x62, 0xF0}, {0x82, 0x07},
                                {0x25, 0x21}, {0x45, 0x00}, {0x65, 0xF0}, {0x85, 0x07},
                                {0xA2, 0x41}, {0xB2, 0x32}};
    for (const auto& rv : voice) Write(mix, rv[0], rv[1]);
  }
  if (sound == Sound::Speaker) {
    mix.Schedule({0, pc::SoundEventKind::SpeakerDivisor, 0, 2711});
    mix.Schedule({0, pc::SoundEventKind::SpeakerGate, 0, 3});
  }
  std::vector<int16_t> out(BufferFrames);
  // Past the start, so that a silent mix has settled.
  for (int i = 0; i < 2 * DeviceRateHz / BufferFrames; ++i) mix.Render(out.data(), BufferFrames);
  for (auto _ : bench) {
    mix.Render(out.data(), BufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK_CAPTURE(MixBuffer, Chip, Sound::Chip)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MixBuffer, Speaker, Sound::Speaker)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MixBuffer, Silent, Sound::None)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
