#include "pc/graph/graph.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/graph/graph_fixture.h"
#include "pc/graph/stroke_fonts.h"

namespace pc {
namespace {

TEST(GraphInit, DetectionWritesBackVgaHighModeAndCloseRestoresTextMode) {
  VideoMemory video;
  Graph graph(video);
  int16_t driver = 0, mode = 0;
  graph.InitGraph(driver, mode, "C:\\NOWHERE");
  EXPECT_EQ(driver, 9);
  EXPECT_EQ(mode, 2);
  EXPECT_TRUE(graph.Active());
  EXPECT_EQ(video.State().mode, VideoMode::Graphics640x480);
  graph.InitGraph(driver, mode, "");  // the detected values passed back in
  EXPECT_EQ(graph.GraphResult(), graph_result::Ok);
  graph.CloseGraph();
  EXPECT_FALSE(graph.Active());
  EXPECT_EQ(video.State().mode, VideoMode::Text80x25);
  graph.CloseGraph();  // closing twice changes nothing
  EXPECT_EQ(video.State().mode, VideoMode::Text80x25);
}

TEST(GraphInit, AnotherDriverOrModeIsRefused) {
  VideoMemory video;
  Graph graph(video);
  int16_t driver = static_cast<int16_t>(GraphDriverKind::Cga), mode = 0;
  graph.InitGraph(driver, mode, "");
  EXPECT_EQ(graph.GraphResult(), graph_result::NotDetected);
  driver = static_cast<int16_t>(GraphDriverKind::Vga), mode = 1;
  graph.InitGraph(driver, mode, "");
  EXPECT_EQ(graph.GraphResult(), graph_result::InvalidMode);
  EXPECT_FALSE(graph.Active());
  EXPECT_EQ(graph.GraphResult(), graph_result::Ok);  // reading the result resets it
}

TEST_F(GraphTest, InitResetsEverySetting) {
  graph.SetColor(4);
  graph.SetFillStyle(FillPattern::Solid, 2);
  graph.SetTextStyle(StrokeFontKind::Gothic, TextDirection::Vertical, 7);
  graph.SetBkColor(1);
  graph.MoveTo(50, 60);
  graph.SetRgbPalette(3, 255, 155, 157);
  graph.Bar(0, 0, 10, 10);
  graph.CloseGraph();
  int16_t driver = 9, mode = 2;
  graph.InitGraph(driver, mode, "");
  EXPECT_EQ(graph.GetColor(), 15);
  EXPECT_EQ(graph.GetBkColor(), 0);
  EXPECT_EQ(graph.GetX(), 0);
  EXPECT_EQ(graph.GetY(), 0);
  EXPECT_EQ(At(5, 5), 0);
  EXPECT_EQ(video.State().palette[0], 0);
  EXPECT_EQ(video.State().dac[3].g, DefaultDacEntry(3).g);
  graph.Bar(0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), 15);               // solid white fill
  EXPECT_EQ(graph.TextWidth("AB"), 16);  // the 8x8 font at size 1
  EXPECT_EQ(graph.TextHeight("AB"), 8);
}

TEST_F(GraphTest, LinesIncludeBothEndsAndCoverTheSamePixelsEitherWay) {
  const int cases[][4] = {{10, 10, 50, 10}, {10, 10, 10, 50},   {0, 0, 13, 5},
                          {65, 6, 31, 9},   {35, -30, 43, -20}, {639, 479, 600, 300}};
  for (const auto& c : cases) {
    graph.ClearDevice();
    graph.Line(c[0], c[1], c[2], c[3]);
    const auto forward = PixelsOf(15);
    graph.ClearDevice();
    graph.Line(c[2], c[3], c[0], c[1]);
    EXPECT_EQ(PixelsOf(15), forward) << c[0] << "," << c[1] << " to " << c[2] << "," << c[3];
    for (auto [x, y] : {std::pair{c[0], c[1]}, std::pair{c[2], c[3]}}) {
      if (x >= 0 && y >= 0) {
        EXPECT_EQ(At(x, y), 15) << x << "," << y;
      }
    }
    const int dx = std::abs(c[2] - c[0]), dy = std::abs(c[3] - c[1]);
    if (c[1] >= 0 && c[3] >= 0) {
      EXPECT_EQ(forward.size(), size_t(std::max(dx, dy) + 1));
    }
  }
}

TEST_F(GraphTest, CurrentPointMovesWithLineToAndLineRel) {
  graph.SetColor(14);
  graph.MoveTo(43, 20);
  graph.LineTo(45, 10);
  graph.LineRel(5, 15);
  EXPECT_EQ(graph.GetX(), 50);
  EXPECT_EQ(graph.GetY(), 25);
  EXPECT_EQ(At(43, 20), 14);
  EXPECT_EQ(At(45, 10), 14);
  EXPECT_EQ(At(50, 25), 14);
}

TEST_F(GraphTest, RectangleDrawsEdgesAndBarFillsEdgesIncluded) {
  graph.SetColor(15);
  graph.Rectangle(0, 0, 99, 479);
  EXPECT_EQ(CountOf(15), 2 * 100 + 2 * 478);
  EXPECT_EQ(At(50, 240), 0);
  graph.SetFillStyle(FillPattern::Solid, 7);
  graph.Bar(195, 195, 95, 95);  // corners in any order
  EXPECT_EQ(CountOf(7), 101 * 101);
  EXPECT_EQ(At(95, 95), 7);
  EXPECT_EQ(At(195, 195), 7);
  graph.Bar(630, 470, 700, 500);  // clipped
  EXPECT_EQ(At(639, 479), 7);
  graph.SetFillStyle(FillPattern::Empty, 7);
  graph.Bar(95, 95, 195, 195);
  EXPECT_EQ(At(100, 100), 0);
}

TEST_F(GraphTest, PixelsOffTheScreenAreIgnored) {
  graph.PutPixel(-1, 5, 15);
  graph.PutPixel(640, 5, 15);
  graph.PutPixel(5, 480, 15);
  EXPECT_EQ(CountOf(15), 0);
  graph.PutPixel(639, 479, 20);  // colours are 0..15
  EXPECT_EQ(graph.GetPixel(639, 479), 4);
  EXPECT_EQ(graph.GetPixel(-1, 0), 0);
}

TEST_F(GraphTest, BackgroundColourTurnsPaletteRegisterZero) {
  graph.SetBkColor(1);
  EXPECT_EQ(video.State().palette[0], DefaultPaletteRegister(1));
  uint8_t rgb[3];
  video.State().ColourRgb8(0, rgb);
  EXPECT_EQ(rgb[0], 0);
  EXPECT_EQ(rgb[2], 170);  // blue
  graph.ClearDevice();     // clears to colour 0, which stays blue
  EXPECT_EQ(At(320, 240), 0);
  EXPECT_EQ(video.State().palette[0], DefaultPaletteRegister(1));
  graph.SetBkColor(6);
  EXPECT_EQ(video.State().palette[0], 20);  // brown is DAC entry 20
  graph.SetBkColor(0);
  EXPECT_EQ(video.State().palette[0], 0);
}

TEST_F(GraphTest, RgbPaletteKeepsTheUpperSixBitsOfEachComponent) {
  graph.SetRgbPalette(3, 255, 155, 157);
  const Rgb6 pink = video.State().dac[video.State().palette[3]];
  EXPECT_EQ(video.State().palette[3], 3);
  EXPECT_EQ(pink.r, 63);
  EXPECT_EQ(pink.g, 38);
  EXPECT_EQ(pink.b, 39);
  graph.SetRgbPalette(6, 4, 3, 0);  // colour 6 selects DAC entry 20
  EXPECT_EQ(video.State().dac[20].r, 1);
  EXPECT_EQ(video.State().dac[20].g, 0);
}

TEST_F(GraphTest, ImagesRoundTripInCopyAndXorMode) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) video.State().Pixel(x, y) = uint8_t((x * 7 + y * 3) & 15);
  const uint32_t size = graph.ImageSize(54, 37, 170, 165);
  EXPECT_EQ(size, 4u + 117u * 129u);
  std::vector<uint8_t> image(size);
  graph.GetImage(54, 37, 170, 165, image.data());
  graph.ClearDevice();
  graph.PutImage(154, 292, image.data(), PutMode::Copy);
  EXPECT_EQ(At(154, 292), (54 * 7 + 37 * 3) & 15);
  EXPECT_EQ(At(270, 420), (170 * 7 + 165 * 3) & 15);
  EXPECT_EQ(At(271, 420), 0);
  EXPECT_EQ(At(153, 300), 0);
  graph.PutImage(154, 292, image.data(), PutMode::Xor);  // the same image again blanks it
  EXPECT_EQ(CountOf(0), 640 * 480);
}

TEST_F(GraphTest, ImagesAreClippedAtTheScreenEdges) {
  graph.SetFillStyle(FillPattern::Solid, 9);
  graph.Bar(0, 0, 19, 9);
  std::vector<uint8_t> image(graph.ImageSize(0, 0, 19, 9));
  graph.GetImage(0, 0, 19, 9, image.data());
  graph.ClearDevice();
  graph.PutImage(630, 475, image.data(), PutMode::Copy);
  graph.PutImage(-15, -5, image.data(), PutMode::Copy);
  EXPECT_EQ(CountOf(9), 10 * 5 + 5 * 5);
  // A capture reaching off the screen holds 0 there.
  std::vector<uint8_t> edge(graph.ImageSize(638, 478, 641, 481));
  graph.GetImage(638, 478, 641, 481, edge.data());
  EXPECT_EQ(edge[4], 9);
  EXPECT_EQ(edge[4 + 2], 0);
  // And off the top left: a row above the screen, two columns left of it.
  std::vector<uint8_t> corner(graph.ImageSize(-2, -1, 1, 0));
  graph.GetImage(-2, -1, 1, 0, corner.data());
  EXPECT_EQ(std::vector<uint8_t>(corner.begin() + 4, corner.end()),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 9, 9}));
  // Wholly off the screen: all 0.
  std::vector<uint8_t> off(graph.ImageSize(700, 10, 702, 11), 1);
  graph.GetImage(700, 10, 702, 11, off.data());
  EXPECT_EQ(std::vector<uint8_t>(off.begin() + 4, off.end()), std::vector<uint8_t>(6, 0));
}

TEST(GraphRegistration, BuiltinsRegisterAndANamedOneCanBeMadeToFail) {
  VideoMemory video;
  Graph graph(video);
  const char* drivers[] = {"CGA", "EGA/VGA", "Herc", "AT&T", "PC 3270"};
  const GraphDriverKind kinds[] = {GraphDriverKind::Cga, GraphDriverKind::Vga,
                                   GraphDriverKind::Herc, GraphDriverKind::Att400,
                                   GraphDriverKind::Pc3270};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(BuiltinDriver(kinds[i]).name, drivers[i]);
    EXPECT_GE(graph.RegisterDriver(BuiltinDriver(kinds[i])), 0);
  }
  const StrokeFontKind fonts[] = {StrokeFontKind::Gothic, StrokeFontKind::SansSerif,
                                  StrokeFontKind::Small, StrokeFontKind::Triplex};
  const char* font_names[] = {"Gothic", "SansSerif", "Small", "Triplex"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(BuiltinFont(fonts[i]).name, font_names[i]);
    EXPECT_EQ(graph.RegisterFont(BuiltinFont(fonts[i])), static_cast<int>(fonts[i]));
  }
  graph.FailRegistrationOf("Small");
  const int failed = graph.RegisterFont(BuiltinFont(StrokeFontKind::Small));
  EXPECT_LT(failed, 0);
  EXPECT_EQ(graph.GraphResult(), failed);
  EXPECT_FALSE(graph.ErrorText(failed).empty());
  EXPECT_NE(graph.ErrorText(failed), graph.ErrorText(graph_result::Ok));
  EXPECT_GE(graph.RegisterFont(BuiltinFont(StrokeFontKind::Triplex)), 0);
  graph.FailRegistrationOf("EGA/VGA");
  EXPECT_LT(graph.RegisterDriver(BuiltinDriver(GraphDriverKind::Vga)), 0);
  const GraphDriverData stranger{"EGA/VGA", GraphDriverKind::Vga};  // not compiled-in data
  graph.FailRegistrationOf("");
  EXPECT_LT(graph.RegisterDriver(stranger), 0);
}

}  // namespace
}  // namespace pc
