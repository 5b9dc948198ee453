// The picture kept up to date converts just the rows that changed, and is then the same as a
// picture made whole.
#include "pc/video/screen_render.h"

#include <gtest/gtest.h>

#include <functional>

namespace pc {
namespace {

VideoState ModeState(VideoMode mode) {
  VideoMemory video;
  {
    auto lock = video.Lock();
    video.SetModeLocked(mode);
  }
  VideoState state;
  video.Snapshot(state);
  return state;
}

TEST(ScreenRender, ColoursAreTheirPaletteEntriesInBothForms) {
  VideoState s = ModeState(VideoMode::Graphics640x480);
  s.Pixel(0, 0) = 6;
  s.Pixel(1, 0) = 15;
  XrgbImage xrgb;
  RgbImage rgb;
  RenderScreen(s, {}, xrgb);
  RenderScreen(s, {}, rgb);
  ASSERT_EQ(xrgb.width, 640);
  ASSERT_EQ(xrgb.height, 480);
  EXPECT_EQ(xrgb.pixels[0], 0xAA5500u);
  EXPECT_EQ(xrgb.pixels[1], 0xFFFFFFu);
  EXPECT_EQ(rgb.rgb[0], 0xAA);
  EXPECT_EQ(rgb.rgb[1], 0x55);
  EXPECT_EQ(rgb.rgb[2], 0x00);
  EXPECT_EQ(rgb.rgb[3], 0xFF);
}

TEST(ScreenPicture, ConvertsOnlyTheChangedRowsAndMatchesAWholePicture) {
  struct Step {
    const char* what;
    std::function<void(VideoState&, ScreenOverlay&)> change;
    int first, end;  // the rows expected to change; first == end for none
  };
  const std::vector<Step> steps = {
      {"first picture", [](VideoState&, ScreenOverlay&) {}, 0, 400},
      {"nothing", [](VideoState&, ScreenOverlay&) {}, 0, 0},
      {"a cell on row 3", [](VideoState& s, ScreenOverlay&) { s.Cell(5, 3).character = 'A'; }, 48,
       64},
      {"the cursor to row 10",
       [](VideoState& s, ScreenOverlay&) {
         s.cursor_row = 10;
         s.cursor_column = 4;
       },
       0, 176},  // rows 0 (where it was) to 10
      {"the cursor's blink", [](VideoState&, ScreenOverlay& o) { o.cursor_visible = false; }, 160,
       176},
      {"the pointer on row 20",
       [](VideoState&, ScreenOverlay& o) {
         o.mouse_row = 20;
         o.mouse_column = 7;
       },
       320, 336},
      {"blinking text's half",
       [](VideoState& s, ScreenOverlay& o) {
         s.Cell(0, 24).attribute = 0x8F;
         o.blink_visible = false;
       },
       384, 400},
      {"a colour", [](VideoState& s, ScreenOverlay&) { s.palette[1] = 9; }, 0, 400},
      {"graphics mode",
       [](VideoState& s, ScreenOverlay& o) {
         s = ModeState(VideoMode::Graphics640x480);
         o = {};
       },
       0, 480},
      {"two pixels", [](VideoState& s, ScreenOverlay&) { s.Pixel(3, 100) = s.Pixel(639, 300) = 4; },
       100, 301},
  };
  VideoState state = ModeState(VideoMode::Text80x25);
  ScreenOverlay overlay;
  ScreenPicture picture;
  for (const Step& step : steps) {
    step.change(state, overlay);
    const RowBand band = picture.Update(state, overlay);
    EXPECT_EQ(band.first, step.first) << step.what;
    EXPECT_EQ(band.end, step.end) << step.what;
    XrgbImage whole;
    RenderScreen(state, overlay, whole);
    EXPECT_EQ(picture.Image().height, whole.height) << step.what;
    EXPECT_TRUE(picture.Image().pixels == whole.pixels) << step.what;
  }
}

}  // namespace
}  // namespace pc
