// One race frame's drawing with both lanes running: the legs of both pigs redrawn and the
// nine cells of each lane, a mud bath in each.
#include <benchmark/benchmark.h>

#include "game/cycle/game_cycle.h"
#include "game/cycle/players.h"
#include "game/platform.h"
#include "game/race/drawing.h"
#include "game/race/race_state.h"
#include "game/test_machine.h"

namespace {

void RaceFrameDrawing(benchmark::State& state) {
  game::TestMachine rig;
  game::Setup.PlayerName[0] = "ANONYMOUS";
  game::Setup.PlayerName[1] = "COMPUTER";
  game::SetUpRaceScreen();
  game::Race.FirstFrame = 0;
  game::Race.Tracks[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  game::Race.Tracks[1] = {6, 7, 8, 9, 1, 2, 3, 4, 5};
  int8_t leg_phase = -1;
  for (auto _ : state) {
    game::DrawRunningPig(200, 355, leg_phase, false);
    game::DrawRunningPig(200, 125, leg_phase, false);
    leg_phase = static_cast<int8_t>(-leg_phase);
    for (uint8_t lane = 0; lane < game::LaneCount; ++lane) {
      game::Race.CurrentLane = lane;
      game::DrawTrackCells();
    }
  }
}
BENCHMARK(RaceFrameDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
