// What the real host does for the frames it shows: one full text screen (every cell a
// character, every attribute in use, blinking ones included) rendered whole, the race's
// graphics screen likewise, and a race frame that changes a band of rows kept up to date.
#include <benchmark/benchmark.h>

#include "pc/video/screen_render.h"
#include "pc/video/video_memory.h"

namespace {

// A screen just set to `mode`.
pc::VideoState ScreenIn(pc::VideoMode mode) {
  pc::VideoMemory video;
  {
    auto lock = video.Lock();
    video.SetModeLocked(mode);
  }
  pc::VideoState state;
  video.Snapshot(state);
  return state;
}

pc::VideoState FullTextScreen() {
  pc::VideoState state = ScreenIn(pc::VideoMode::Text80x25);
  for (int row = 0; row < pc::TextRows; ++row) {
    for (int col = 0; col < pc::TextColumns; ++col) {
      const int i = row * pc::TextColumns + col;
      state.Cell(col, row) = pc::TextCell{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7)};
    }
  }
  return state;
}

void RenderTextScreen(benchmark::State& bench) {
  const pc::VideoState state = FullTextScreen();
  pc::ScreenOverlay overlay;
  overlay.mouse_column = 40;
  overlay.mouse_row = 12;
  pc::XrgbImage image;
  for (auto _ : bench) {
    pc::RenderScreen(state, overlay, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(RenderTextScreen)->Unit(benchmark::kMicrosecond);

void RenderGraphicsScreen(benchmark::State& bench) {
  pc::VideoState state = ScreenIn(pc::VideoMode::Graphics640x480);
  for (size_t i = 0; i < state.pixels.size(); ++i) state.pixels[i] = static_cast<uint8_t>(i % 16);
  pc::XrgbImage image;
  for (auto _ : bench) {
    pc::RenderScreen(state, {}, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(RenderGraphicsScreen)->Unit(benchmark::kMicrosecond);

// A race frame moves the lanes: about a quarter of the rows change.
void UpdateRaceBand(benchmark::State& bench) {
  pc::VideoState state = ScreenIn(pc::VideoMode::Graphics640x480);
  pc::ScreenPicture picture;
  picture.Update(state, {});
  constexpr int FirstLaneRow = 200, LaneRows = 120;
  uint8_t colour = 0;
  for (auto _ : bench) {
    ++colour;
    for (int y = FirstLaneRow; y < FirstLaneRow + LaneRows; ++y) {
      for (int x = 0; x < pc::ScreenWidth; x += 8) state.Pixel(x, y) = colour & 15;
    }
    benchmark::DoNotOptimize(picture.Update(state, {}));
  }
}
BENCHMARK(UpdateRaceBand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
