// Decoding speed of the FLI decoder on 320x200 frames: the intro's frames (deltas, byte runs and
// colour changes, as a player meets them) and a byte-run full frame alone. Goal: under 0.2 ms a
// frame.
#include <benchmark/benchmark.h>

#include "lib/fli/fli_decoder.h"
#include "lib/fli/fli_encoder.h"
#include "tools/intro/intro_film.h"

namespace {

const std::vector<fli::SourceFrame>& IntroFrames() {
  static const auto frames = intro::MakeIntroFrames();
  return frames;
}

void DecodeWholeFile(benchmark::State& state, const std::vector<uint8_t>& file) {
  int64_t frames = 0;
  for (auto _ : state) {
    fli::Decoder decoder(file);
    while (decoder.DecodeNext()) ++frames;
    benchmark::DoNotOptimize(decoder.Current().pixels.data());
  }
  state.SetItemsProcessed(frames);
  // Shown with an SI prefix: "6.5u" is 6.5 microseconds a frame.
  state.counters["seconds_per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DecodeIntroFrame(benchmark::State& state) {
  static const auto file = fli::EncodeFli(IntroFrames(), intro::IntroSpeed);
  DecodeWholeFile(state, file);
}
BENCHMARK(BM_DecodeIntroFrame);

// One title-card frame alone: a colour chunk and a byte-run picture (and an empty ring frame).
void BM_DecodeByteRunFrame(benchmark::State& state) {
  static const auto file = fli::EncodeFli(
      std::span(IntroFrames()).subspan(intro::TitleFrames / 2, 1), intro::IntroSpeed);
  DecodeWholeFile(state, file);
}
BENCHMARK(BM_DecodeByteRunFrame);

}  // namespace
