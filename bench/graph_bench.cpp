// Speed of the graphics library: the full-screen flood fill, the race-over texts and a pasted
// image. One race frame's drawing is measured on the race's own code (race_frame_bench.cpp).
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/graph/graph.h"

namespace {

struct Screen {
  Screen() {
    int16_t driver = 0, mode = 0;
    graph.InitGraph(driver, mode, "");
  }
  pc::VideoMemory video;
  pc::Graph graph{video};
};

void FullScreenFloodFill(benchmark::State& state) {
  Screen s;
  int colour = 1;
  for (auto _ : state) {
    s.graph.SetFillStyle(pc::FillPattern::Solid, colour);
    s.graph.FloodFill(320, 240, 15);
    colour = colour % 14 + 1;
  }
  state.SetItemsProcessed(state.iterations() * pc::ScreenWidth * pc::ScreenHeight);
}
BENCHMARK(FullScreenFloodFill)->Unit(benchmark::kMicrosecond);

void RaceOverTexts(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    s.graph.SetTextStyle(pc::StrokeFontKind::Triplex, pc::TextDirection::Horizontal, 7);
    s.graph.OutTextXY(30, 20, "THE RACE IS OVER");
    s.graph.SetTextStyle(pc::StrokeFontKind::Gothic, pc::TextDirection::Horizontal, 7);
    s.graph.OutTextXY(30, 190, "ABCDEFGHIJKL");
    s.graph.OutTextXY(220, 250, "WINS");
    s.graph.SetTextStyle(pc::StrokeFontKind::Triplex, pc::TextDirection::Horizontal, 7);
    s.graph.OutTextXY(10, 400, "CONGRATULATIONS !");
  }
}
BENCHMARK(RaceOverTexts)->Unit(benchmark::kMicrosecond);

void JumpImagePaste(benchmark::State& state) {
  Screen s;
  std::vector<uint8_t> image(s.graph.ImageSize(54, 37, 170, 165));
  s.graph.GetImage(54, 37, 170, 165, image.data());
  for (auto _ : state) s.graph.PutImage(154, 262, image.data(), pc::PutMode::Copy);
}
BENCHMARK(JumpImagePaste)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
