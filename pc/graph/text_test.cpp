#include <gtest/gtest.h>

#include <string>

#include "pc/graph/graph_fixture.h"

namespace pc {
namespace {

class TextTest : public GraphTest {
 protected:
  Box Drawn(StrokeFontKind font, int size, int x, int y, const std::string& text) {
    graph.ClearDevice();
    graph.SetTextStyle(font, TextDirection::Horizontal, size);
    graph.OutTextXY(x, y, text);
    return BoxOf(15);
  }
};

TEST_F(TextTest, BitmapFontAtSizeTwoCoversItsCharacterCells) {
  const Box b = Drawn(StrokeFontKind::Default, 2, 100, 100, "REALLY QUIT ? (Y/N)");
  EXPECT_TRUE(Within(b, {100, 100, 403, 115}));
  EXPECT_GE(b.right, 395);  // the final ")" reaches into its last cell
  EXPECT_EQ(graph.TextWidth("REALLY QUIT ? (Y/N)"), 304);
  EXPECT_EQ(graph.TextHeight("R"), 16);
}

TEST_F(TextTest, BitmapDotsAreSizeBySizeBlocksOfTheCodePage437Glyph) {
  for (int size : {1, 3, 10}) {
    const Box b = Drawn(StrokeFontKind::Default, size, 20, 30, "\xDB");  // the full block
    EXPECT_EQ(b, (Box{20, 30, 20 + 8 * size - 1, 30 + 8 * size - 1}));
    EXPECT_EQ(CountOf(15), 64 * size * size);
  }
  Drawn(StrokeFontKind::Default, 1, 0, 0, " ");
  EXPECT_EQ(CountOf(15), 0);
}

TEST_F(TextTest, RaceOverTextsStayOnTheScreen) {
  const Box title = Drawn(StrokeFontKind::Triplex, 7, 30, 20, "THE RACE IS OVER");
  EXPECT_TRUE(Within(title, {30, 20, 620, 100}));
  const Box congratulations = Drawn(StrokeFontKind::Triplex, 7, 10, 400, "CONGRATULATIONS !");
  EXPECT_GE(congratulations.left, 10);
  EXPECT_LE(congratulations.right, 630);
  EXPECT_LE(congratulations.bottom, 479);
  // The winner's name is centred on x 330 at 50 pixels a letter, above "WINS".
  const int wins_top = Drawn(StrokeFontKind::Gothic, 7, 220, 250, "WINS").top;
  for (const std::string name : {"ABCDEFGHIJKL", "ANONYMOUS", "COMPUTER", "SMITHSONIANS"}) {
    const int x = 330 - 25 * static_cast<int>(name.size());
    const Box b = Drawn(StrokeFontKind::Gothic, 7, x, 190, name);
    const int width = b.right - b.left + 1;
    EXPECT_NEAR(width, 50 * static_cast<int>(name.size()), 4 * static_cast<int>(name.size()))
        << name;
    EXPECT_NEAR((b.left + b.right) / 2, 330, 25) << name;
    EXPECT_LT(b.bottom, wins_top) << name;
  }
}

TEST_F(TextTest, DistanceRunFitsItsLabelInTheSmallFontAtSizeZero) {
  const Box b = Drawn(StrokeFontKind::Small, 0, 100, 100, "DISTANCE RUN");
  EXPECT_TRUE(Within(b, {98, 101, 171, 111}));
  RecordProperty("DistanceRunBox", std::to_string(b.left) + "," + std::to_string(b.top) + " to " +
                                       std::to_string(b.right) + "," + std::to_string(b.bottom));
  EXPECT_GE(b.bottom - b.top, 8);  // readable: the capitals are about ten rows high
  // Size 0 is magnification 4.
  const Box four = Drawn(StrokeFontKind::Small, 4, 100, 100, "DISTANCE RUN");
  EXPECT_EQ(four.right, b.right);
  EXPECT_EQ(four.bottom, b.bottom);
}

TEST_F(TextTest, StrokedTextGrowsWithTheMagnificationAndWidthMatchesTheDrawing) {
  int last_width = 0;
  for (int size = 1; size <= 10; ++size) {
    const Box b = Drawn(StrokeFontKind::SansSerif, size, 0, 0, "HAMBURG");
    EXPECT_GT(b.right, last_width) << size;
    last_width = b.right;
    EXPECT_NEAR(graph.TextWidth("HAMBURG"), b.right + 1, 2 + size) << size;
    EXPECT_GE(graph.TextHeight("H"), b.bottom) << size;
  }
}

TEST_F(TextTest, VerticalTextReadsUpwardsFromItsBox) {
  graph.SetTextStyle(StrokeFontKind::Default, TextDirection::Vertical, 1);
  graph.OutTextXY(50, 60, "\xDB\xDB");
  EXPECT_EQ(BoxOf(15), (Box{50, 60, 57, 75}));
}

}  // namespace
}  // namespace pc
