#include "pc/video/video_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace pc {
namespace {

TEST(VideoMemory, ModeSetLoadsTheDefaultPalette) {
  VideoMemory video;
  VideoState s;
  video.Snapshot(s);
  EXPECT_EQ(s.mode, VideoMode::Text80x25);
  // Brown is palette register 6 -> DAC 20, the halved green of the EGA set.
  uint8_t rgb[3];
  s.ColourRgb8(6, rgb);
  EXPECT_EQ(rgb[0], 0xAA);
  EXPECT_EQ(rgb[1], 0x55);
  EXPECT_EQ(rgb[2], 0x00);
  s.ColourRgb8(15, rgb);
  EXPECT_EQ(rgb[0], 0xFF);
  EXPECT_EQ(rgb[1], 0xFF);
  EXPECT_EQ(rgb[2], 0xFF);
  s.ColourRgb8(8, rgb);
  EXPECT_EQ(rgb[0], 0x55);
}

TEST(VideoMemory, ModeSetClearsAndShowsTheCursor) {
  VideoMemory video;
  {
    auto lock = video.Lock();
    video.State().Cell(3, 4).character = 'X';
    video.State().cursor_start = 0x20;
    video.SetModeLocked(VideoMode::Graphics640x480);
  }
  VideoState s;
  video.Snapshot(s);
  EXPECT_EQ(s.mode, VideoMode::Graphics640x480);
  EXPECT_EQ(s.Cell(3, 4).character, ' ');
  EXPECT_TRUE(s.CursorVisible());
}

// A window's snapshot brought up to date: each kind of change is seen and copied, and a look
// that finds nothing new says so.
TEST(VideoMemory, SnapshotChangesCopiesWhatDiffers) {
  VideoMemory video;
  VideoState shown;
  video.Snapshot(shown);
  EXPECT_FALSE(video.SnapshotChanges(shown));
  const std::function<void(VideoState&)> changes[] = {
      [](VideoState& s) { s.Cell(79, 24).character = 'x'; },
      [](VideoState& s) { s.cursor_start |= CursorHiddenBit; },
      [](VideoState& s) { s.palette[3] = 9; },
      [](VideoState& s) { s.mode = VideoMode::Graphics640x480; },
      [](VideoState& s) { s.Pixel(639, 479) = 12; },
      [](VideoState& s) { s.dac[12].g = 1; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    {
      auto lock = video.Lock();
      changes[i](video.State());
    }
    EXPECT_TRUE(video.SnapshotChanges(shown)) << "change " << i;
    VideoState now;
    video.Snapshot(now);
    EXPECT_EQ(shown, now) << "change " << i;
    EXPECT_FALSE(video.SnapshotChanges(shown)) << "change " << i;
  }
}

}  // namespace
}  // namespace pc
