// Renders sample pictures of the library (texts in every font, the race-over screen) to PNG
// files for a person to look at. Runs only when GRUNZEL_GRAPH_PICTURES names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/png/png_writer.h"
#include "pc/graph/graph_fixture.h"

namespace pc {
namespace {

class PictureTest : public GraphTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("GRUNZEL_GRAPH_PICTURES");
    if (!dir) GTEST_SKIP() << "set GRUNZEL_GRAPH_PICTURES to a folder to get the pictures";
    dir_ = dir;
  }
  // The screen, each pixel scale x scale.
  void Write(const std::string& name, int scale = 1) {
    const VideoState& s = video.State();
    const int w = ScreenWidth * scale, h = ScreenHeight * scale;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        s.ColourRgb8(s.Pixel(x / scale, y / scale), &rgb[(size_t(y) * w + x) * 3]);
    ASSERT_TRUE(png::WriteRgb(dir_ + "/" + name, w, h, rgb.data()));
  }
  std::string dir_;
};

TEST_F(PictureTest, RaceOverScreen) {
  graph.SetBkColor(1);
  graph.SetColor(14);
  graph.SetTextStyle(StrokeFontKind::Triplex, TextDirection::Horizontal, 7);
  graph.OutTextXY(30, 20, "THE RACE IS OVER");
  graph.SetColor(12);
  graph.SetTextStyle(StrokeFontKind::Gothic, TextDirection::Horizontal, 7);
  graph.OutTextXY(330 - 25 * 12, 190, "ABCDEFGHIJKL");
  graph.OutTextXY(220, 250, "WINS");
  graph.SetColor(10);
  graph.SetTextStyle(StrokeFontKind::Triplex, TextDirection::Horizontal, 7);
  graph.OutTextXY(10, 400, "CONGRATULATIONS !");
  Write("race_over.png");
}

TEST_F(PictureTest, FontsAndLabels) {
  int y = 0;
  const StrokeFontKind fonts[] = {StrokeFontKind::Triplex, StrokeFontKind::Gothic,
                                  StrokeFontKind::SansSerif, StrokeFontKind::Small};
  for (StrokeFontKind f : fonts) {
    graph.SetTextStyle(f, TextDirection::Horizontal, 4);
    graph.OutTextXY(110, y, "Hamburg 0123 (Y/N) ?!");
    y += graph.TextHeight("H") + 4;
  }
  graph.SetTextStyle(StrokeFontKind::Default, TextDirection::Horizontal, 2);
  graph.SetColor(9);
  graph.OutTextXY(110, y, "REALLY QUIT ? (Y/N)");
  graph.SetTextStyle(StrokeFontKind::Default, TextDirection::Horizontal, 1);
  graph.OutTextXY(110, y + 20, "\x01 \x03 \xC9\xCD\xBB \xB0\xB1\xB2 caf\x82");
  graph.SetFillStyle(FillPattern::Solid, 7);
  graph.Bar(0, 0, 99, 479);
  graph.SetTextStyle(StrokeFontKind::Small, TextDirection::Horizontal, 0);
  graph.SetColor(4);
  graph.OutTextXY(5, 100, "DISTANCE RUN");
  graph.SetColor(1);
  graph.OutTextXY(5, 120, "COMPUTER");
  graph.OutTextXY(5, 140, "ABCDEFGHIJKL");
  graph.OutTextXY(5, 160, "MWMWMWMWMWMW");
  graph.SetTextStyle(StrokeFontKind::Triplex, TextDirection::Vertical, 2);
  graph.OutTextXY(600, 200, "UPWARDS");
  Write("fonts.png", 2);
}

}  // namespace
}  // namespace pc
