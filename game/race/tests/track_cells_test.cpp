// The ground cells: every code at every CellIndex of both lanes, mud baths cut at both ends
// of the strip; no fill may leave its cell, and the panel beside the strip stays as it was.
#include <gtest/gtest.h>

#include <set>

#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_geometry.h"
#include "game/race/race_state.h"
#include "game/race/tests/race_test_machine.h"

namespace game {
namespace {

using race_test::Box;
using race_test::RaceTestMachine;

constexpr int StripTopY = 390;  // Lane 0's cells lie from y 390 to 420
constexpr int CellRows = 31;

// The slot of a CellIndex: its own 60 columns, right of the column it shares on the left.
Box SlotOf(int cell_index, int lane) {
  const int left = 100 + 60 * cell_index, top = LaneY(StripTopY, lane);
  return {left, top, left + 59, top + CellRows - 1};
}

uint8_t FillColourOf(uint8_t code) {
  switch (code) {
    case 1:
      return colour::Green;
    case 2:
    case 9:
      return colour::Blue;
    case 3:
    case 4:
    case 8:
      return colour::Magenta;
    case 5:
    case 6:
    case 7:
      return colour::Brown;
    default:
      return colour::Black;
  }
}

class TrackCellsTest : public ::testing::Test {
 protected:
  void SetUp() override { m.SetUpRace(); }
  void DrawLane(int lane, const Track& track) {
    Race.CurrentLane = static_cast<uint8_t>(lane);
    Race.Tracks[lane] = track;
    Graph().SetColor(Race.DrawColour);
    DrawTrackCells();
  }
  RaceTestMachine m;
};

// Every window of nine on the run 1..9 puts every code at every CellIndex, with each bath
// whole, or cut by the panel on the left or by the screen's edge on the right.
TEST_F(TrackCellsTest, EveryCodeAtEveryCellIndexStaysInItsSlot) {
  for (int lane = 0; lane < LaneCount; ++lane) {
    for (int shift = 0; shift < TrackLength; ++shift) {
      Track track;
      for (int i = 0; i < TrackLength; ++i) track[i] = static_cast<uint8_t>((i + shift) % 9 + 1);
      const pc::VideoState before = m.Screen();
      DrawLane(lane, track);
      const pc::VideoState after = m.Screen();
      const Box strip{100, LaneY(StripTopY, lane), 639, LaneY(StripTopY, lane) + CellRows - 1};
      SCOPED_TRACE(::testing::Message() << "lane " << lane << " shift " << shift);
      EXPECT_EQ(RaceTestMachine::ChangesOutside(before, after, strip), 0);
      for (int i = 0; i < TrackLength; ++i) {
        const uint8_t fill = FillColourOf(track[i]);
        const Box slot = SlotOf(i, lane);
        const std::set<int> allowed{colour::Black, colour::White, fill};
        int strays = 0;
        for (int y = slot.top; y <= slot.bottom; ++y)
          for (int x = slot.left; x <= slot.right; ++x)
            strays += !allowed.contains(after.Pixel(x, y));
        EXPECT_EQ(strays, 0) << "code " << int(track[i]) << " at CellIndex " << i;
        // A block fills most of its slot, mud its 20 rows below the surface.
        const bool mud = track[i] >= 5 && track[i] <= 7;
        EXPECT_GT(RaceTestMachine::CountInside(after, slot, fill), mud ? 900 : 1200)
            << "code " << int(track[i]) << " at CellIndex " << i;
      }
    }
  }
  EXPECT_EQ(Graph().GetColor(), Race.DrawColour);
  m.SavePicture("cells");
}

TEST_F(TrackCellsTest, BathCutAtTheRightEdgeKeepsABlackEdgeColumn) {
  // A 5 or a 6 in the last slot: its closing edge at x 639 is taken away again.
  for (const Track& track : {Track{1, 2, 3, 4, 1, 2, 3, 4, 5}, Track{1, 2, 3, 4, 1, 2, 3, 5, 6}}) {
    DrawLane(0, track);
    for (int y = StripTopY + 11; y <= StripTopY + 29; ++y)
      EXPECT_EQ(m.Pixel(639, y), colour::Black) << y;
    EXPECT_EQ(m.Pixel(638, StripTopY + 20), colour::Brown);
  }
}

TEST_F(TrackCellsTest, PlainCodesAfterABathLookLikeTheirTwins) {
  const pc::VideoState reference = (DrawLane(1, {3, 2, 3, 2, 3, 2, 3, 2, 3}), m.Screen());
  DrawLane(1, {8, 9, 8, 9, 8, 9, 8, 9, 8});
  EXPECT_EQ(RaceTestMachine::ChangesOutside(reference, m.Screen(), {0, 0, -1, -1}), 0);
}

TEST_F(TrackCellsTest, UnknownCodesLeaveBlackSlots) {
  DrawLane(0, {0, 10, 255, 0, 10, 255, 0, 10, 255});
  const pc::VideoState after = m.Screen();
  for (int i = 0; i < TrackLength; ++i) {
    const Box slot = SlotOf(i, 0);
    EXPECT_EQ(RaceTestMachine::CountInside(after, slot, colour::Black), 60 * CellRows);
  }
}

}  // namespace
}  // namespace game
