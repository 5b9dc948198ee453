/*
 * Keeps the screen's memory behind one mutex: a mode set fills it with defaults, and hosts take
 * copies to draw from without the lock. Snapshot copies everything, while SnapshotChanges compares
 * an earlier copy with the memory and brings over what differs. A colour is looked up in two
 * steps, palette register and then DAC entry, and widened to 8 bits.
 */
#include "pc/video/video_memory.h"

#include <cstring>

namespace pc {

namespace {
// Colour 6 uses entry 20, whose halved green (42, 21, 0) makes brown; entry 6 would be 42, 42, 0.
constexpr uint8_t DefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr uint8_t DefaultCursorStart = 6;
constexpr uint8_t DefaultCursorEnd = 7;
constexpr uint8_t LightGreyOnBlack = 0x07;

// Repeating the top two bits at the bottom stretches the range to its full end: 63 gives 255, 42
// gives 170.
uint8_t To8Bit(uint8_t six) {
  return static_cast<uint8_t>((six << 2) | (six >> 4));
}
}  // namespace

Rgb6 DefaultDacEntry(int index) {
  // EGA colour bits: 0 blue, 1 green, 2 red at two thirds, 3 blue, 4 green, 5 red at one third.
  const int i = index & 63;
  auto component = [i](int strong, int weak) {
    return static_cast<uint8_t>(((i >> strong) & 1) * 42 + ((i >> weak) & 1) * 21);
  };
  return Rgb6{component(2, 5), component(1, 4), component(0, 3)};
}

uint8_t DefaultPaletteRegister(int colour) {
  return DefaultPalette[colour & 15];
}

void VideoState::ColourRgb8(int colour, uint8_t rgb[3]) const {
  const Rgb6& e = dac[palette[colour & 15]];
  rgb[0] = To8Bit(e.r);
  rgb[1] = To8Bit(e.g);
  rgb[2] = To8Bit(e.b);
}

VideoMemory::VideoMemory() {
  auto lock = Lock();
  SetModeLocked(VideoMode::Text80x25);
}

void VideoMemory::SetModeLocked(VideoMode mode) {
  state_.mode = mode;
  state_.text.fill(TextCell{' ', LightGreyOnBlack});
  state_.pixels.fill(0);
  state_.cursor_column = 0;
  state_.cursor_row = 0;
  state_.cursor_start = DefaultCursorStart;
  state_.cursor_end = DefaultCursorEnd;
  for (int c = 0; c < 16; ++c) state_.palette[c] = DefaultPalette[c];
  for (int i = 0; i < 256; ++i) state_.dac[i] = i < 64 ? DefaultDacEntry(i) : Rgb6{};
}

bool TextOnScreen(VideoMemory& video, const std::string& cp437_text) {
  // ReadLock leaves the written mark alone, so a search does not count as a write.
  auto lock = video.ReadLock();
  const VideoState& s = video.State();
  for (int row = 0; row < TextRows; ++row) {
    std::string line;
    for (int col = 0; col < TextColumns; ++col) {
      line.push_back(static_cast<char>(s.Cell(col, row).character));
    }
    if (line.find(cp437_text) != std::string::npos) return true;
  }
  return false;
}

void VideoMemory::Snapshot(VideoState& out) {
  std::lock_guard lock(mutex_);
  out = state_;
}

bool VideoMemory::SnapshotChanges(VideoState& out, PixelRows* rows) {
  std::lock_guard lock(mutex_);
  const VideoState& now = state_;
  if (rows) rows->reset();
  // Text mode lets the pixels in `out` go stale; the full copy here makes them right again on the
  // way back to graphics.
  if (out.mode != now.mode) {
    out = now;
    if (rows) rows->set();
    return true;
  }
  bool changed = false;
  auto take = [&changed](auto& shown, const auto& current) {
    if (shown == current) return;
    shown = current;
    changed = true;
  };
  // A new palette or DAC returns true without setting a bit in `rows`, which tells of pixel
  // indices only.
  take(out.palette, now.palette);
  take(out.dac, now.dac);
  if (now.mode == VideoMode::Text80x25) {
    take(out.text, now.text);
    take(out.cursor_column, now.cursor_column);
    take(out.cursor_row, now.cursor_row);
    take(out.cursor_start, now.cursor_start);
    take(out.cursor_end, now.cursor_end);
    return changed;
  }
  for (int y = 0; y < ScreenHeight; ++y) {
    const size_t at = size_t(y) * ScreenWidth;
    if (std::memcmp(&out.pixels[at], &now.pixels[at], ScreenWidth) == 0) continue;
    std::memcpy(&out.pixels[at], &now.pixels[at], ScreenWidth);
    if (rows) rows->set(size_t(y));
    changed = true;
  }
  return changed;
}

}  // namespace pc
