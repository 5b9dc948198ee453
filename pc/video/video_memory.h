// The VGA's memory and registers as the game and the hosts see them: the 80x25 colour text
// mode (a character and an attribute per cell, the hardware cursor) and the 640x480 16-colour
// graphics mode (a palette index per pixel), the 16 palette registers and the 256-entry DAC.
//
// References:
// - IBM VGA Technical Reference: the text mode's character and attribute bytes, the attribute
//   controller's palette registers and the 6-bit DAC
// - IBM PC/AT Technical Reference, BIOS listing: video service (interrupt 10h), function 01h
//   cursor type
//
// Facts kept: text cells are addressed by column 0..79 and row 0..24; an attribute byte holds
// the foreground 0..15 in its low nibble, the background 0..7 in bits 4..6 and blink in bit 7.
// The cursor's shape is the BIOS cursor type: start and end scan line, start line bit 5 (20h)
// hides it. Pixels are addressed x 0..639, y 0..479 from the top left and hold 0..15. A palette
// register maps a colour 0..15 to a DAC entry; DAC components are 6-bit (0..63).
//
// Thread safety: the game thread writes, a host thread reads for display. Every access happens
// under Lock(); devices that draw hold the lock for one whole operation.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace pc {

enum class VideoMode : uint8_t {
  Text80x25 = 0x03,        // BIOS mode 3
  Graphics640x480 = 0x12,  // BIOS mode 12h
};

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const TextCell&) const = default;
};

struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;  // 0..63 each
  bool operator==(const Rgb6&) const = default;
};

inline constexpr int TextColumns = 80;
inline constexpr int TextRows = 25;
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;
inline constexpr uint8_t CursorHiddenBit = 0x20;

// One flag for each pixel row of the graphics mode.
using PixelRows = std::bitset<ScreenHeight>;

struct VideoState {
  VideoMode mode = VideoMode::Text80x25;
  std::array<TextCell, TextColumns * TextRows> text{};
  int cursor_column = 0;     // 0..79
  int cursor_row = 0;        // 0..24
  uint8_t cursor_start = 6;  // BIOS cursor type, scan lines of an 8-line cell
  uint8_t cursor_end = 7;
  std::array<uint8_t, ScreenWidth * ScreenHeight> pixels{};
  std::array<uint8_t, 16> palette{};  // palette registers: colour -> DAC entry
  std::array<Rgb6, 256> dac{};

  bool operator==(const VideoState&) const = default;
  bool CursorVisible() const { return (cursor_start & CursorHiddenBit) == 0; }
  TextCell& Cell(int column, int row) { return text[row * TextColumns + column]; }
  const TextCell& Cell(int column, int row) const { return text[row * TextColumns + column]; }
  uint8_t& Pixel(int x, int y) { return pixels[y * ScreenWidth + x]; }
  uint8_t Pixel(int x, int y) const { return pixels[y * ScreenWidth + x]; }
  // The 8-bit RGB a colour 0..15 shows as, through palette register and DAC.
  void ColourRgb8(int colour, uint8_t rgb[3]) const;
};

class VideoMemory {
 public:
  VideoMemory();

  // The lock every reader and writer holds while it touches State().
  // For writers: marks the memory as written.
  std::unique_lock<std::mutex> Lock() {
    std::unique_lock lock(mutex_);
    if (!written_ && first_write_listener_) first_write_listener_();
    written_ = true;
    return lock;
  }
  // For readers, who change nothing.
  std::unique_lock<std::mutex> ReadLock() { return std::unique_lock(mutex_); }
  // Whether anybody locked the memory for writing since the last call.
  bool TakeWritten() {
    std::lock_guard lock(mutex_);
    return std::exchange(written_, false);
  }
  // Whether anybody locked the memory for writing since the last TakeWritten, left as it is.
  bool Written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  // For a host that sleeps while nothing changes: `listener` runs, under the lock, in the first
  // writer after each TakeWritten, and must not touch the memory. Set it before anybody writes.
  void SetFirstWriteListener(std::function<void()> listener) {
    first_write_listener_ = std::move(listener);
  }
  VideoState& State() { return state_; }  // only under Lock()

  // A BIOS mode set (int 10h function 00h): clears the mode's memory, loads the default
  // palette, homes and shows the cursor. Caller holds the lock.
  void SetModeLocked(VideoMode mode);

  // Copies everything into `out`, for a host to draw from without holding the lock.
  void Snapshot(VideoState& out);
  // Brings `out`, an earlier snapshot, up to the memory as it is now, copying only what differs
  // (in text mode the pixels, which it does not show, stay as they were); false when nothing
  // did. A window that looks often thus copies only the rows the game drew. `rows`, when given,
  // is set to the pixel rows that differed (all of them after a change of mode).
  bool SnapshotChanges(VideoState& out, PixelRows* rows = nullptr);

 private:
  std::mutex mutex_;
  bool written_ = true;
  std::function<void()> first_write_listener_;
  VideoState state_;
};

// Whether `cp437_text` stands somewhere on the text screen, within one row.
bool TextOnScreen(VideoMemory& video, const std::string& cp437_text);

// The standard 64-colour EGA set that a VGA's DAC holds after a mode set, and the default
// palette registers of the 16-colour modes.
Rgb6 DefaultDacEntry(int index);
uint8_t DefaultPaletteRegister(int colour);

}  // namespace pc
