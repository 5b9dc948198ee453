// A pig sinking into each cell of a bath, in both lanes: the mud closes over its lower half
// under a white surface line and goes nowhere else.
#include <gtest/gtest.h>

#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_geometry.h"
#include "game/race/race_state.h"
#include "game/race/tests/race_test_machine.h"
#include "game/race/track.h"

namespace game {
namespace {

using race_test::Box;
using race_test::RaceTestMachine;

struct SplashCase {
  uint8_t code;     // cell 1 after the shift
  Track track;      // as the lane step drew it
  int16_t sunk_x;   // where the sunk body lies
  int trough_left;  // the trough's outline, Lane 0
  int trough_right;
};
// Lane 0: the surface at y 400, the bottom at 420; a standing pig's origin is at y 355.
constexpr int SurfaceY = 400, BottomY = 420, SunkY = 399, StandingY = 355;
constexpr SplashCase Cases[] = {
    {5, {4, 5, 6, 7, 8, 9, 1, 2, 3}, 230, 159, 337},
    {6, {5, 6, 7, 8, 9, 1, 2, 3, 4}, 170, 99, 277},
    {7, {6, 7, 8, 9, 1, 2, 3, 4, 1}, 144, 99, 217},
};

class MudSplashTest : public ::testing::TestWithParam<std::tuple<int, SplashCase>> {};

TEST_P(MudSplashTest, MudCoversTheLowerHalfAndStaysInTheTrough) {
  const auto [lane, c] = GetParam();
  RaceTestMachine m;
  m.SetUpRace();
  Race.CurrentLane = static_cast<uint8_t>(lane);
  Race.Tracks[lane] = c.track;
  DrawTrackCells();
  // What sinking does before the splash: the standing pig goes, the body lies 44 lower.
  Graph().SetFillStyle(pc::FillPattern::Solid, colour::Black);
  Graph().Bar(155, LaneY(323, lane), 270, LaneY(389, lane));
  DrawPigBody(c.sunk_x, static_cast<int16_t>(LaneY(SunkY, lane)));
  EXPECT_EQ(SunkY - StandingY, 44);
  const pc::VideoState sunk = m.Screen();
  DrawMudSplash(c.code);
  const pc::VideoState after = m.Screen();
  m.SavePicture("splash_" + std::to_string(c.code) + "_lane" + std::to_string(lane));

  EXPECT_EQ(Race.DrawColour, colour::White);
  const int surface = LaneY(SurfaceY, lane), bottom = LaneY(BottomY, lane);
  // Nothing changes outside the trough's rows below the surface line (the panel's border at
  // x 99 included: it is drawn yellow, then white again).
  EXPECT_EQ(RaceTestMachine::ChangesOutside(sunk, after,
                                            {c.trough_left + 1, surface, c.trough_right, bottom}),
            0);
  for (int y = LaneY(390, lane); y <= bottom; ++y) EXPECT_EQ(m.Pixel(99, y), colour::White) << y;
  // The surface line is white from bank to bank, the pig's pink is gone below it and mud is
  // where the pig's lower half was.
  for (int x = c.trough_left + 5; x <= c.trough_right - 5; ++x) {
    EXPECT_EQ(after.Pixel(x, surface), colour::White) << x;
  }
  const Box below{c.trough_left, surface + 1, c.trough_right, bottom};
  EXPECT_EQ(RaceTestMachine::CountInside(after, below, colour::PigPink), 0);
  EXPECT_EQ(after.Pixel(c.sunk_x, surface + 5), colour::Brown);
  EXPECT_EQ(after.Pixel(c.sunk_x, surface - 5), colour::PigPink);
  EXPECT_EQ(after.Pixel(c.sunk_x + 47, LaneY(SunkY, lane) - 10), colour::Black);  // the eye
}

INSTANTIATE_TEST_SUITE_P(BothLanesEveryMudCell, MudSplashTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::ValuesIn(Cases)),
                         [](const auto& info) {
                           return "Lane" + std::to_string(std::get<0>(info.param)) + "Code" +
                                  std::to_string(std::get<1>(info.param).code);
                         });

}  // namespace
}  // namespace game
