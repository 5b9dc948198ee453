#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <utility>

#include "pc/graph/graph_fixture.h"

namespace pc {
namespace {

using FloodFillTest = GraphTest;

TEST_F(FloodFillTest, FillsTheWholeEmptyScreen) {
  graph.SetFillStyle(FillPattern::Solid, 2);
  graph.FloodFill(320, 240, 15);
  EXPECT_EQ(CountOf(2), ScreenWidth * ScreenHeight);
}

TEST_F(FloodFillTest, StopsAtTheBorderAndFillsAroundHoles) {
  graph.SetColor(15);
  graph.Rectangle(0, 0, 99, 479);
  graph.Rectangle(20, 20, 40, 40);  // an island of border inside
  graph.SetColor(4);
  graph.Rectangle(60, 60, 70, 70);  // an outline of another colour is filled over
  graph.SetFillStyle(FillPattern::Solid, 7);
  graph.FloodFill(10, 10, 15);
  EXPECT_EQ(CountOf(7), 98 * 478 - 21 * 21);
  EXPECT_EQ(At(30, 30), 0);   // inside the island
  EXPECT_EQ(At(100, 10), 0);  // outside the border
  EXPECT_EQ(At(65, 65), 7);
}

TEST_F(FloodFillTest, PassesThroughPixelsThatAlreadyHaveTheFillColour) {
  graph.SetColor(3);
  graph.Line(0, 100, 639, 100);  // a line of the fill colour across the screen
  graph.SetFillStyle(FillPattern::Solid, 3);
  graph.FloodFill(5, 5, 15);
  EXPECT_EQ(CountOf(3), ScreenWidth * ScreenHeight);
}

TEST_F(FloodFillTest, ASeedOnTheBorderOrOffTheScreenFillsNothing) {
  graph.SetColor(15);
  graph.Line(0, 10, 639, 10);
  graph.SetFillStyle(FillPattern::Solid, 2);
  graph.FloodFill(5, 10, 15);
  graph.FloodFill(-1, 5, 15);
  graph.FloodFill(5, 480, 15);
  EXPECT_EQ(CountOf(2), 0);
}

TEST_F(FloodFillTest, DiagonalGapsDoNotLeak) {
  // A diamond drawn with diagonal lines only: its pixels touch by their corners.
  graph.SetColor(15);
  graph.Line(100, 50, 150, 100);
  graph.Line(150, 100, 100, 150);
  graph.Line(100, 150, 50, 100);
  graph.Line(50, 100, 100, 50);
  graph.SetFillStyle(FillPattern::Solid, 5);
  graph.FloodFill(100, 100, 15);
  EXPECT_EQ(BoxOf(5), (Box{51, 51, 149, 149}));
}

TEST_F(FloodFillTest, ACombOfNarrowCorridorsIsFilledCompletely) {
  // Vertical walls with alternating gaps at the top and bottom: one corridor 638 turns long,
  // the worst case for a fill that recursed per pixel or per run.
  graph.SetColor(15);
  for (int x = 1; x < ScreenWidth - 1; x += 2) {
    if ((x / 2) % 2 == 0) {
      graph.Line(x, 1, x, ScreenHeight - 1);
    } else {
      graph.Line(x, 0, x, ScreenHeight - 2);
    }
  }
  for (int y = 1; y < ScreenHeight; y += 2) graph.PutPixel(ScreenWidth - 1, y, 15);
  const int open = CountOf(0);
  graph.SetFillStyle(FillPattern::Solid, 6);
  graph.FloodFill(0, 0, 15);
  EXPECT_EQ(CountOf(6), open);
  // A checkerboard of border: every open pixel is its own region.
  graph.ClearDevice();
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = (y & 1); x < ScreenWidth; x += 2) video.State().Pixel(x, y) = 15;
  graph.FloodFill(1, 0, 15);
  EXPECT_EQ(CountOf(6), 1);
}

// The fill as defined, pixel by pixel: every pixel 4-connected to the seed through pixels
// not of the border colour.
std::array<uint8_t, ScreenWidth * ScreenHeight> ReferenceFill(const VideoState& screen, int sx,
                                                              int sy, uint8_t border,
                                                              uint8_t fill) {
  auto pixels = screen.pixels;
  std::vector<bool> seen(pixels.size());
  std::deque<std::pair<int, int>> todo;
  if (pixels[sy * ScreenWidth + sx] != border) todo.emplace_back(sx, sy);
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) continue;
    const int at = y * ScreenWidth + x;
    if (seen[at] || pixels[at] == border) continue;
    seen[at] = true;
    pixels[at] = fill;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return pixels;
}

TEST_F(FloodFillTest, FillsExactlyWhatThePixelByPixelDefinitionFills) {
  // Screens of lines in every colour, some of them the border's or the fill's, cut into
  // regions of every shape, among them runs that end on each byte of a machine word and at
  // both edges of the screen; from seeds all over them.
  std::mt19937 random(18);
  auto draw = [&random](int below) { return static_cast<int>(random() % below); };
  for (int picture = 0; picture < 12; ++picture) {
    graph.ClearDevice();
    for (int line = 0; line < 40 + picture * 30; ++line) {
      graph.SetColor(draw(16));
      graph.Line(draw(ScreenWidth), draw(ScreenHeight), draw(ScreenWidth), draw(ScreenHeight));
    }
    for (int dot = 0; dot < picture * 500; ++dot) {
      graph.PutPixel(draw(ScreenWidth), draw(ScreenHeight), draw(16));
    }
    for (int seed = 0; seed < 6; ++seed) {
      const int x = draw(ScreenWidth), y = draw(ScreenHeight);
      const auto border = static_cast<uint8_t>(draw(16)), fill = static_cast<uint8_t>(draw(16));
      const auto want = ReferenceFill(video.State(), x, y, border, fill);
      graph.SetFillStyle(FillPattern::Solid, fill);
      graph.FloodFill(x, y, border);
      ASSERT_TRUE(video.State().pixels == want)
          << "picture " << picture << ", seed (" << x << "," << y << ")";
    }
  }
}

}  // namespace
}  // namespace pc
