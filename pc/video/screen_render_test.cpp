// The picture kept up to date converts just the rows that changed, and is then the same as a
// picture made whole.
#include "pc/video/screen_render.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace pc {
namespace {

// Goes through a real mode set because a plain VideoState has an all-zero palette and DAC, in
// which every colour is black.
VideoState ModeState(VideoMode mode) {
  VideoMemory video;
  {
    // The block ends the lock before Snapshot, which takes the same mutex; one thread must not
    // lock a std::mutex twice.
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
  // Colour 6 goes through palette register 6 to DAC entry 20, which is 42, 21, 0 in 6 bits and AA
  // 55 00 in 8.
  EXPECT_EQ(xrgb.pixels[0], 0xAA5500u);
  EXPECT_EQ(xrgb.pixels[1], 0xFFFFFFu);
  EXPECT_EQ(rgb.rgb[0], 0xAA);
  EXPECT_EQ(rgb.rgb[1], 0x55);
  EXPECT_EQ(rgb.rgb[2], 0x00);
  EXPECT_EQ(rgb.rgb[3], 0xFF);
}

TEST(ScreenPicture, ConvertsOnlyTheChangedRowsAndMatchesAWholePicture) {
  using Bands = std::vector<std::pair<int, int>>;
  struct Step {
    const char* what;
    std::function<void(VideoState&, ScreenOverlay&)> change;
    Bands bands;  // the rows expected to change, as bands from the top
  };
  // The steps build on each other: state, overlay and picture carry over, so their order matters
  // and each expects only the rows its own change touches.
  const std::vector<Step> steps = {
      {"first picture", [](VideoState&, ScreenOverlay&) {}, {{0, 400}}},
      {"nothing", [](VideoState&, ScreenOverlay&) {}, {}},
      {"a cell on row 3",
       [](VideoState& s, ScreenOverlay&) { s.Cell(5, 3).character = 'A'; },
       {{48, 64}}},
      {"the cursor to row 10",
       [](VideoState& s, ScreenOverlay&) {
         s.cursor_row = 10;
         s.cursor_column = 4;
       },
       {{0, 16}, {160, 176}}},  // row 0, where it was, and row 10
      {"the cursor's blink",
       [](VideoState&, ScreenOverlay& o) { o.cursor_visible = false; },
       {{160, 176}}},
      {"the pointer on row 20",
       [](VideoState&, ScreenOverlay& o) {
         o.mouse_row = 20;
         o.mouse_column = 7;
       },
       {{320, 336}}},
      {"blinking text's half",
       [](VideoState& s, ScreenOverlay& o) {
         // No other cell blinks, so turning the half over touches row 24 alone, from pixel row 24
         // * 16 = 384.
         s.Cell(0, 24).attribute = 0x8F;
         o.blink_visible = false;
       },
       {{384, 400}}},
      {"a colour", [](VideoState& s, ScreenOverlay&) { s.palette[1] = 9; }, {{0, 400}}},
      {"graphics mode",
       [](VideoState& s, ScreenOverlay& o) {
         // The fresh state also undoes the palette change of the step before; the change of mode
         // redraws all 480 rows.
         s = ModeState(VideoMode::Graphics640x480);
         o = {};
       },
       {{0, 480}}},
      {"two pixels far apart",
       [](VideoState& s, ScreenOverlay&) { s.Pixel(3, 100) = s.Pixel(639, 300) = 4; },
       {{100, 101}, {300, 301}}},
      {"two pixels close together",
       [](VideoState& s, ScreenOverlay&) { s.Pixel(3, 200) = s.Pixel(9, 205) = 4; },
       {{200, 206}}},
  };
  VideoState state = ModeState(VideoMode::Text80x25);
  ScreenOverlay overlay;
  ScreenPicture picture;
  for (const Step& step : steps) {
    step.change(state, overlay);
    Bands bands;
    for (const RowBand& band : picture.Update(state, overlay).Bands()) {
      bands.push_back({band.first, band.end});
    }
    EXPECT_EQ(bands, step.bands) << step.what;
    XrgbImage whole;
    // The bands alone would not show a row drawn wrongly or left stale; a whole picture of the
    // same state does.
    RenderScreen(state, overlay, whole);
    EXPECT_EQ(picture.Image().height, whole.height) << step.what;
    EXPECT_TRUE(picture.Image().pixels == whole.pixels) << step.what;
  }
}

// A graphics update told which rows can differ compares only those.
TEST(ScreenPicture, ComparesOnlyTheRowsItIsToldOf) {
  VideoState state = ModeState(VideoMode::Graphics640x480);
  ScreenPicture picture;
  // The first update draws every row whatever `compare` says; only the next one can skip rows.
  picture.Update(state, {});
  // Both rows differ but only 400 is named below, so a band for row 10 would mean it was compared
  // anyway.
  state.Pixel(0, 10) = state.Pixel(0, 400) = 2;
  PixelRows rows;
  rows.set(400);
  const std::vector<RowBand>& bands = picture.Update(state, {}, &rows).Bands();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].first, 400);
}

}  // namespace
}  // namespace pc
