// The race's pictures through the frame loop: what a landing, a release and a stuck lane
// leave on the screen of the other lane.
#include <gtest/gtest.h>

#include <vector>

#include "game/cycle/players.h"
#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/race_geometry.h"
#include "game/race/race_images.h"
#include "game/race/race_state.h"
#include "game/race/run_race.h"
#include "game/race/tests/race_test_machine.h"

namespace game {
namespace {

using race_test::Box;
using race_test::RaceTestMachine;

// Frame 0 draws the gathered legs (the set-up's LegPhase), odd frames the spread ones; a jump
// lands four frames after its take-off.
constexpr int JumpFrames = 4;
constexpr Box LowerPig{PigX - 44, PigY - 30, PigX + 68, PigY + 33};
// The lower lane's band: its pig and its ground, right of the panel.
constexpr Box LowerBand{100, PigY - 30, 639, StripBottom};
// The slot at CellIndex 8, by the screen's right edge.
constexpr Box LowerLastSlot{579, GroundTopY, 639, StripBottom};
constexpr Track Plain = {1, 1, 1, 1, 1, 1, 1, 1, 1};

// A race with a human Player 2, who jumps only when told to, run frame by frame.
struct RaceRun {
  RaceRun() {
    Setup.OpponentKind = HumanOpponent;
    m.SetUpRace();
  }
  // One frame on plain ground, or on `lower` for the lower lane.
  void Frame(bool upper_jumps = false, const Track& lower = Plain) {
    Race.Tracks = {lower, Plain};
    m.machine.mouse.SetButton(pc::LeftButton, upper_jumps);
    RunRaceFrame();
  }
  RaceTestMachine m;
};

int Differences(const pc::VideoState& a, const pc::VideoState& b, const Box& box) {
  int n = 0;
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

TEST(RaceFrames, UpperPigLandingWithSpreadLegsLeavesTheLowerPigAsItIs) {
  // Twin races, the upper pig jumping in one of them: it lands in a frame of spread legs,
  // over the jump image's own pose, just after the lower pig has drawn the same legs.
  const int take_off = 1, landing = take_off + JumpFrames;
  pc::VideoState jumped, ran;
  {
    RaceRun run;
    for (int f = 0; f <= landing; ++f) run.Frame(f == take_off);
    ASSERT_EQ(Race.JumpPhase[1], 0);
    jumped = run.m.Screen();
  }
  {
    RaceRun run;
    for (int f = 0; f <= landing; ++f) run.Frame();
    ran = run.m.Screen();
  }
  EXPECT_EQ(Differences(jumped, ran, LowerPig), 0);
  EXPECT_EQ(jumped.Pixel(PigX, PigY), colour::PigPink);
  EXPECT_EQ(jumped.Pixel(PigX + 47, PigY - 10), colour::Black);  // the eye
}

TEST(RaceFrames, AReleaseWhileTheOtherPigIsInTheAirLeavesNoSecondBody) {
  // The lower pig sinks in frame 1 and is released in the lane step of frame 22; the upper
  // pig takes off in frame 21 and is pasted 30 pixels up in frame 22.
  constexpr Track BathAhead = {1, 5, 6, 7, 8, 9, 1, 1, 1};
  const int sinks = 1, released = sinks + 21, take_off = released - 1;
  RaceRun run;
  for (int f = 0; f < released; ++f) run.Frame(f == take_off, f == sinks ? BathAhead : Plain);
  ASSERT_EQ(Race.Lane0Stuck, 1);
  run.Frame();
  ASSERT_EQ(Race.Lane0Stuck, 0);
  ASSERT_NE(Race.JumpPhase[1], 0);
  // The upper lane above its ground shows the jump image as pasted, and nothing else.
  const auto* image = static_cast<const uint8_t*>(JumpImage.buffer);
  const int width = image[0] | image[1] << 8, height = image[2] | image[3] << 8;
  const int left = JumpImageX, top = LaneY(JumpImageY, 1) - JumpStep;
  const int ground = LaneY(GroundTopY, 1);
  const pc::VideoState screen = run.m.Screen();
  int differing = 0;
  for (int y = top; y < top + height && y < ground; ++y)
    for (int x = left; x < left + width; ++x)
      differing += screen.Pixel(x, y) != image[4 + (y - top) * width + (x - left)];
  EXPECT_EQ(differing, 0);
  EXPECT_NE(screen.Pixel(PigX, LaneY(PigY, 1)), colour::PigPink) << "a standing trunk";
}

// The highest row of pig pink above the upper lane's ground, in the pig's columns.
int UpperPigTop(const pc::VideoState& screen) {
  for (int y = 0; y < LaneY(GroundTopY, 1); ++y)
    for (int x = LowerPig.left; x <= LowerPig.right; ++x)
      if (screen.Pixel(x, y) == colour::PigPink) return y;
  return -1;
}

TEST(RaceFrames, ThePigShownIsWhereThePictureShowsIt) {
  // At every pause of a jump's frames (its take-off's chirp included) and of the frame after
  // its landing, the upper pig stands as high as PigShown says, and the jump's image shows from
  // the take-off's frame to the landing's.
  const int take_off = 1;
  RaceRun run;
  run.Frame();
  const int standing = UpperPigTop(run.m.Screen());
  ASSERT_GT(standing, 0);
  int pauses = 0, in_image = 0;
  run.m.clock.SetDelayHook([&] {
    const PigPicture pig = PigShown(1);
    EXPECT_EQ(UpperPigTop(run.m.Screen()), standing - pig.height) << "pause " << pauses;
    EXPECT_EQ(PigShown(0).height, 0);
    ++pauses;
    in_image += pig.jump_image;
  });
  std::vector<bool> image_after_frame;
  for (int f = take_off; f <= take_off + JumpFrames + 1; ++f) {
    run.Frame(f == take_off);
    image_after_frame.push_back(PigShown(1).jump_image);
  }
  run.m.clock.SetDelayHook(nullptr);
  EXPECT_EQ(image_after_frame, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_GT(in_image, 0);
}

TEST(RaceFrames, AStuckLaneKeepsTheBrownOfABathCutByTheRightEdge) {
  // The lower pig sinks in the step that draws a bath's left cell by the right edge, open on
  // its right; while the lane is stuck nothing redraws it, and the upper pig lands over the
  // jump image's pose.
  constexpr Track BathAheadAndAtTheEdge = {1, 5, 6, 7, 8, 9, 1, 1, 5};
  const int sinks = 3, take_off = 5, landing = take_off + JumpFrames;
  RaceRun run;
  for (int f = 0; f <= sinks; ++f) run.Frame(false, f == sinks ? BathAheadAndAtTheEdge : Plain);
  ASSERT_EQ(Race.Lane0Stuck, 1);
  const pc::VideoState sunk = run.m.Screen();
  ASSERT_GT(RaceTestMachine::CountInside(sunk, LowerLastSlot, colour::Brown), 200);
  for (int f = sinks + 1; f <= landing; ++f) run.Frame(f == take_off);
  ASSERT_EQ(Race.JumpPhase[1], 0);
  ASSERT_EQ(Race.Lane0Stuck, 1);
  EXPECT_EQ(Differences(sunk, run.m.Screen(), LowerBand), 0);
}

}  // namespace
}  // namespace game
