// The race's outlines join arcs, ellipses and lines; every fill inside them relies on those
// joints being closed. These tests draw the ground cells and the pig as the race does and check
// that no fill runs out of its outline.
#include <gtest/gtest.h>

#include <vector>

#include "pc/graph/graph_fixture.h"
#include "pc/graph/sample_drawings.h"

namespace pc {
namespace {

constexpr int LaneTop = 390, LaneBottom = 420, PanelBorderX = 99;

class JointsTest : public GraphTest {
 protected:
  // Everything not black lies inside the box.
  void ExpectOnlyInside(int left, int top, int right, int bottom, const std::string& what) {
    for (int colour = 1; colour < 16; ++colour) {
      const Box b = BoxOf(colour);
      if (b.right < 0) continue;
      EXPECT_TRUE(Within(b, {left, top, right, bottom})) << what << ", colour " << colour;
    }
  }
  int CountIn(int colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += At(x, y) == colour;
    return n;
  }
};

TEST_F(JointsTest, GroundCellFillsStayInTheirCells) {
  const std::vector<std::vector<int>> tracks = {{1, 2, 3, 5, 6, 7, 8, 9, 1},
                                                {6, 7, 2, 1, 3, 9, 5, 6, 7},
                                                {7, 1, 1, 2, 2, 4, 8, 5, 6},
                                                {2, 1, 9, 4, 1, 3, 2, 1, 5},
                                                {5, 6, 7, 1, 5, 6, 7, 2, 2}};
  for (const auto& track : tracks) {
    graph.ClearDevice();
    graph.SetColor(sample::White);
    graph.Line(PanelBorderX, 0, PanelBorderX, 479);
    for (int i = 0; i < 9; ++i) sample::DrawCell(graph, track[i], 99 + 60 * i, LaneTop);
    std::string what = "track";
    for (int code : track) what += " " + std::to_string(code);
    graph.SetColor(0);
    graph.Line(PanelBorderX, 0, PanelBorderX, 479);
    ExpectOnlyInside(100, LaneTop, 639, LaneBottom, what);
    for (int i = 0; i < 9; ++i) {
      const int fills[] = {0, 2, 1, 5, 5, 6, 6, 6, 5, 1};
      const int ox = 99 + 60 * i;
      // Each block's fill covers most of its cell; mud covers its 20 rows below the surface.
      const int covered = CountIn(fills[track[i]], ox + 1, LaneTop, ox + 59, LaneBottom);
      EXPECT_GT(covered, track[i] >= 5 && track[i] <= 7 ? 500 : 1200) << what << ", cell " << i;
    }
  }
}

TEST_F(JointsTest, PigFillsStayInsideThePigThroughAlternatingLegs) {
  const int x = 200, y = 355;
  sample::DrawPigBody(graph, x, y);
  sample::DrawLegs(graph, x, y, +1, true);
  for (int frame = 0; frame < 4; ++frame) {
    const std::string what = "frame " + std::to_string(frame);
    ExpectOnlyInside(x - 44, y - 30, x + 68, y + 33, what);
    EXPECT_EQ(At(x, y), sample::Pink) << what;            // the trunk stays pink
    EXPECT_EQ(At(x + 40, y - 10), sample::Pink) << what;  // the head
    EXPECT_EQ(At(x + 65, y), sample::Pink) << what;       // the snout
    EXPECT_EQ(At(x + 44, y - 21), sample::Pink) << what;  // front ear
    EXPECT_EQ(At(x + 40, y - 21), sample::Pink) << what;  // back ear
    // The spread pose closes the trunk where the gathered pose's erasing opened it.
    if (frame % 2 == 1) {
      EXPECT_EQ(At(x - 21, y + 16), sample::White) << what;
    }
    EXPECT_GT(CountOf(sample::Pink), 2000) << what;
    sample::DrawLegs(graph, x, y, frame % 2 == 0 ? -1 : +1, false);
  }
}

TEST_F(JointsTest, SpreadLegsOnAnEmptyScreenAreFilledWithoutLeaking) {
  const int x = 100, y = 100;  // the jump pose, drawn first on a black screen
  sample::DrawPigBody(graph, x, y);
  sample::DrawLegs(graph, x, y, -1, true);
  ExpectOnlyInside(x - 44, y - 30, x + 68, y + 33, "jump pose");
  for (auto [lx, ly] : {std::pair{28, 20}, {24, 20}, {-28, 19}, {-23, 19}})
    EXPECT_EQ(At(x + lx, y + ly), sample::Pink) << lx << "," << ly;
}

}  // namespace
}  // namespace pc
