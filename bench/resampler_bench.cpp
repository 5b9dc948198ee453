// The sound's change of rate: building the filter table (done once at start-up, before the first
// frame) and one read, which the mix makes for every output sample.
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/audio/resampler.h"

namespace {

constexpr int ChipRateHz = 49716;
constexpr int DeviceRateHz = 48000;

void BuildResampler(benchmark::State& bench) {
  for (auto _ : bench) {
    pc::Resampler resampler(ChipRateHz, DeviceRateHz);
    benchmark::DoNotOptimize(&resampler);
  }
}
BENCHMARK(BuildResampler)->Unit(benchmark::kMillisecond);

void ReadResampler(benchmark::State& bench) {
  const pc::Resampler resampler(ChipRateHz, DeviceRateHz);
  std::vector<float> input(4096);
  for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<float>(i % 97) / 97.0f;
  size_t index = pc::Resampler::HalfTaps;
  double fraction = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(resampler.At(&input[index], fraction));
    fraction += 0.0357;
    if (fraction >= 1) fraction -= 1;
    if (++index + pc::Resampler::HalfTaps >= input.size()) index = pc::Resampler::HalfTaps;
  }
}
BENCHMARK(ReadResampler);

}  // namespace

BENCHMARK_MAIN();
