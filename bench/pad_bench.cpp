// A faulty pad flooding the event loop: one pass of 10000 changes of one button, with a tap
// of the other player's pad among them, through the pass's batch and the players' mapping.
// The time per pass is what the flood costs the window thread; the game sees one tap.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/pad_batch.h"
#include "host/core/pad_players.h"

namespace {

using namespace host::pads;

constexpr int ChangesPerPass = 10000;

void BM_PadFloodPass(benchmark::State& state) {
  PadPlayers players({{19, 3}, {28, 3}, {49, 5}, {55, 5}});
  players.Connect(1);
  players.Connect(2);
  ButtonChangeBatch batch;
  std::vector<Action> out;
  for (auto _ : state) {
    for (int i = 0; i < ChangesPerPass; ++i) {
      batch.Add({1, Button::A, i % 2 == 0});
      if (i == ChangesPerPass / 2) batch.Add({2, Button::B, true});
    }
    batch.Add({2, Button::B, false});
    out.clear();
    for (const ButtonChange& c : batch.Take())
      players.ButtonChanged(c.pad, c.button, c.down, true, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["actions"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PadFloodPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
