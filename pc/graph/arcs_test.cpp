#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "pc/graph/graph_fixture.h"
#include "pc/graph/raster.h"

namespace pc {
namespace {

class ArcTest : public GraphTest {
 protected:
  // True when the drawn pixels form one 8-connected piece.
  bool EightConnected() {
    const auto pixels = PixelsOf(15);
    if (pixels.empty()) return false;
    std::set<std::pair<int, int>> left(pixels.begin(), pixels.end());
    std::vector<std::pair<int, int>> todo = {pixels.front()};
    left.erase(pixels.front());
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (left.erase({x + dx, y + dy})) todo.push_back({x + dx, y + dy});
    }
    return left.empty();
  }
};

struct ArcCase {
  int radius, start, end;
};

// The radii and angles the race's ground cells and pig use, and the quarters.
const ArcCase RaceArcs[] = {{10, 90, 180}, {10, 0, 90},   {10, 270, 0},   {10, 180, 270},
                            {20, 90, 147}, {20, 30, 91},  {10, 180, 333}, {12, 20, 160},
                            {10, 203, 0},  {15, 40, 140}, {30, 220, 250}, {15, 85, 105},
                            {4, 180, 360}, {2, 360, 180}, {25, 220, 250}, {25, 0, 90},
                            {30, 90, 180}, {2, 0, 90},    {4, 270, 360},  {12, 0, 360}};

TEST_F(ArcTest, EndPointsAreTheRoundedPointsAndTheArcIsOnePiece) {
  const int cx = 300, cy = 200;
  for (const ArcCase& c : RaceArcs) {
    graph.ClearDevice();
    graph.Arc(cx, cy, c.start, c.end, c.radius);
    const std::string what = "r " + std::to_string(c.radius) + " from " + std::to_string(c.start) +
                             " to " + std::to_string(c.end);
    for (int a : {c.start, c.end}) {
      const double rad = a * std::acos(-1.0) / 180;
      const int x = cx + static_cast<int>(std::lround(c.radius * std::cos(rad)));
      const int y = cy - static_cast<int>(std::lround(c.radius * std::sin(rad)));
      EXPECT_EQ(At(x, y), 15) << what << ", end at " << a;
    }
    EXPECT_TRUE(EightConnected()) << what;
    for (auto [x, y] : PixelsOf(15)) {
      const double distance = std::hypot(x - cx, y - cy);
      EXPECT_NEAR(distance, c.radius, 0.75) << what << " at " << x << "," << y;
    }
  }
}

TEST_F(ArcTest, QuartersMeetExactlyAtTheAxes) {
  for (int r : {2, 4, 10, 12, 15, 20, 25, 30}) {
    graph.ClearDevice();
    graph.Arc(100, 100, 90, 180, r);
    EXPECT_EQ(At(100, 100 - r), 15) << r;
    EXPECT_EQ(At(100 - r, 100), 15) << r;
    // Nothing of the quarter strays more than a pixel past the axes.
    const Box b = BoxOf(15);
    EXPECT_EQ(b.left, 100 - r) << r;
    EXPECT_EQ(b.top, 100 - r) << r;
    EXPECT_LE(b.right, 101) << r;
    EXPECT_LE(b.bottom, 101) << r;
  }
}

TEST_F(ArcTest, AnEndNotGreaterThanTheStartLiesAFullTurnFurther) {
  graph.Arc(100, 100, 360, 180, 20);  // the upper half
  const Box upper = BoxOf(15);
  EXPECT_EQ(upper.top, 80);
  EXPECT_EQ(upper.bottom, 100);
  graph.ClearDevice();
  graph.Arc(100, 100, 270, 0, 20);  // from straight down to the right
  EXPECT_EQ(BoxOf(15), (Box{100, 100, 120, 120}));
  graph.ClearDevice();
  graph.Arc(100, 100, 45, 45, 20);  // equal angles: the whole circle
  EXPECT_EQ(BoxOf(15), (Box{80, 80, 120, 120}));
}

TEST_F(ArcTest, EllipsesUseTheirTwoRadiiAndParametricAngles) {
  graph.Ellipse(200, 200, 0, 360, 35, 20);
  EXPECT_EQ(BoxOf(15), (Box{165, 180, 235, 220}));
  EXPECT_TRUE(EightConnected());
  graph.ClearDevice();
  graph.Ellipse(200, 200, 40, 330, 35, 20);
  const raster::Point start = raster::EllipsePoint(200, 200, 40, 35, 20);
  const raster::Point end = raster::EllipsePoint(200, 200, 330, 35, 20);
  EXPECT_EQ(start.x, 227);
  EXPECT_EQ(start.y, 187);
  EXPECT_EQ(end.x, 230);
  EXPECT_EQ(end.y, 210);
  EXPECT_EQ(At(start.x, start.y), 15);
  EXPECT_EQ(At(end.x, end.y), 15);
  EXPECT_EQ(At(235, 200), 0);  // the open side, where the head joins
  EXPECT_TRUE(EightConnected());
  graph.ClearDevice();
  graph.Ellipse(265, 200, 0, 360, 3, 6);  // the snout disc
  EXPECT_EQ(At(265, 194), 15);
  EXPECT_EQ(At(265, 206), 15);
  EXPECT_EQ(At(262, 200), 15);
  EXPECT_EQ(At(268, 200), 15);
  EXPECT_TRUE(EightConnected());
}

TEST_F(ArcTest, ArcsAreClippedAtTheScreenEdges) {
  graph.Arc(0, 0, 0, 360, 30);
  graph.Arc(639, 479, 0, 360, 30);
  EXPECT_EQ(At(30, 0), 15);
  EXPECT_EQ(At(0, 30), 15);
  EXPECT_EQ(At(609, 479), 15);
}

}  // namespace
}  // namespace pc
