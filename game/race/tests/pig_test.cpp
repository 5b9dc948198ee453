// The pig: its body and legs stay inside the figure's box, and frame after frame of
// alternating legs neither opens the trunk's outline nor turns the trunk black.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_geometry.h"
#include "game/race/race_images.h"
#include "game/race/race_state.h"
#include "game/race/tests/race_test_machine.h"

namespace game {
namespace {

using race_test::Box;
using race_test::RaceTestMachine;

constexpr int16_t X = 300, Y = 240;
// The figure from its tail to its snout and from its ear tips to its hooves.
constexpr Box Figure{X - 44, Y - 30, X + 68, Y + 33};

int PinkInsideTrunk(const pc::VideoState& screen) {
  return RaceTestMachine::CountInside(screen, {X - 28, Y - 12, X + 28, Y + 12}, colour::PigPink);
}

int StrayColours(const pc::VideoState& screen) {
  const std::set<int> allowed{colour::Black, colour::PigPink, colour::Red, colour::White};
  int strays = 0;
  for (int y = Figure.top; y <= Figure.bottom; ++y)
    for (int x = Figure.left; x <= Figure.right; ++x)
      strays += !allowed.contains(screen.Pixel(x, y));
  return strays;
}

class PigTest : public ::testing::Test {
 protected:
  void SetUp() override { m.StartRaceGraphics(); }
  RaceTestMachine m;
  const pc::VideoState blank = m.Screen();
};

TEST_F(PigTest, BodyStaysInsideItsBox) {
  DrawPigBody(X, Y);
  const pc::VideoState body = m.Screen();
  EXPECT_EQ(RaceTestMachine::ChangesOutside(blank, body, Figure), 0);
  EXPECT_EQ(StrayColours(body), 0);
  EXPECT_EQ(body.Pixel(X, Y), colour::PigPink);
  EXPECT_EQ(body.Pixel(X + 40, Y - 10), colour::PigPink);  // the head
  EXPECT_EQ(body.Pixel(X + 47, Y - 10), colour::Black);    // the eye
  EXPECT_EQ(body.Pixel(X + 65, Y), colour::PigPink);       // the snout between the nostrils
  EXPECT_EQ(body.Pixel(X + 44, Y - 21), colour::PigPink);  // front ear
  EXPECT_EQ(body.Pixel(X + 40, Y - 21), colour::PigPink);  // back ear
  EXPECT_EQ(Graph().GetColor(), Race.DrawColour);
  m.SaveZoom("pig_body", Figure, 6);
}

TEST_F(PigTest, AlternatingLegsNeverOpenOrBlackenTheTrunk) {
  Race.FirstFrame = 1;
  DrawRunningPig(X, Y, 1, true);
  const pc::VideoState first = m.Screen();
  EXPECT_EQ(RaceTestMachine::ChangesOutside(blank, first, Figure), 0);
  EXPECT_EQ(first.Pixel(X + 47, Y - 10), colour::Black);
  Race.FirstFrame = 0;
  pc::VideoState spread, gathered;
  for (int frame = 0; frame < 20; ++frame) {
    const int8_t phase = frame % 2 == 0 ? -1 : 1;
    DrawRunningPig(X, Y, phase, false);
    const pc::VideoState now = m.Screen();
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    ASSERT_EQ(RaceTestMachine::ChangesOutside(blank, now, Figure), 0);
    ASSERT_EQ(StrayColours(now), 0);
    ASSERT_EQ(PinkInsideTrunk(now), PinkInsideTrunk(first));
    ASSERT_GT(RaceTestMachine::CountInside(now, Figure, colour::PigPink), 2000);
    ASSERT_EQ(now.Pixel(X + 47, Y - 10), colour::Black);  // the eye
    ASSERT_EQ(now.Pixel(X + 64, Y), colour::Black);       // a nostril
    // The points of the trunk's outline that the legs share: either pose leaves them closed.
    for (auto [dx, dy] : {std::pair{-21, 16}, {10, 19}, {-15, 18}}) {
      ASSERT_EQ(now.Pixel(X + dx, Y + dy), Race.DrawColour) << dx << "," << dy;
    }
    if (phase == -1) {
      if (frame == 0) spread = now;
      EXPECT_EQ(RaceTestMachine::ChangesOutside(spread, now, {0, 0, -1, -1}), 0);
    } else {
      if (frame == 1) gathered = now;
      EXPECT_EQ(RaceTestMachine::ChangesOutside(gathered, now, {0, 0, -1, -1}), 0);
    }
  }
  // Each pose shows pink legs.
  for (auto [dx, dy] : {std::pair{28, 20}, {24, 20}, {-28, 19}, {-23, 19}}) {
    EXPECT_EQ(spread.Pixel(X + dx, Y + dy), colour::PigPink) << dx << "," << dy;
  }
  EXPECT_EQ(gathered.Pixel(X + 15, Y + 20), colour::PigPink);
  EXPECT_EQ(gathered.Pixel(X - 17, Y + 20), colour::PigPink);
  EXPECT_EQ(gathered.Pixel(X + 28, Y + 20), colour::Black);
  m.SaveZoom("pig_gathered", Figure, 6);
}

TEST_F(PigTest, ABlackFloodFromTheBackgroundStaysOutsideThePig) {
  // A leg drawing's black fill whose legs are not on the screen starts in the background; the
  // pig's outline must hold it off in either pose and on the pasted jump image.
  struct Case {
    const char* pose;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"after spread legs",
       [] {
         Race.FirstFrame = 1;
         DrawRunningPig(X, Y, LegsGathered, true);
         Race.FirstFrame = 0;
         DrawRunningPig(X, Y, LegsSpread, false);
       }},
      {"after gathered legs",
       [] {
         Race.FirstFrame = 1;
         DrawRunningPig(X, Y, LegsGathered, true);
         Race.FirstFrame = 0;
         DrawRunningPig(X, Y, LegsSpread, false);
         DrawRunningPig(X, Y, LegsGathered, false);
       }},
      {"on the pasted jump image",
       [this] {
         m.SetUpRace();
         Graph().ClearDevice();
         // The jump image holds the pig with its origin where a paste at the jump's place
         // puts it on the standing pig's.
         Graph().PutImage(X - (PigX - JumpImageX), Y - (PigY - JumpImageY), JumpImage.buffer,
                          pc::PutMode::Copy);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pose);
    Graph().ClearDevice();
    c.draw();
    const int pink = PinkInsideTrunk(m.Screen());
    Graph().SetFillStyle(pc::FillPattern::Solid, colour::Black);
    Graph().FloodFill(0, 0, Race.DrawColour);
    const pc::VideoState after = m.Screen();
    EXPECT_EQ(PinkInsideTrunk(after), pink);
    EXPECT_EQ(after.Pixel(X, Y), colour::PigPink);            // the trunk's centre
    EXPECT_EQ(after.Pixel(X + 40, Y - 10), colour::PigPink);  // the head
    EXPECT_EQ(after.Pixel(X + 47, Y - 10), colour::Black);    // the eye
  }
}

TEST_F(PigTest, OtherLegPhasesDrawNoLegs) {
  DrawPigBody(X, Y);
  const pc::VideoState body = m.Screen();
  DrawRunningPig(X, Y, 0, false);
  DrawRunningPig(X, Y, 2, false);
  EXPECT_EQ(RaceTestMachine::ChangesOutside(body, m.Screen(), {0, 0, -1, -1}), 0);
}

}  // namespace
}  // namespace game
