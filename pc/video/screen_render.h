// What a monitor shows of the video memory: the text mode drawn with the 8x16 font in 640x400
// pixels, the graphics mode as its 640x480 pixels. Pictures are 0x00RRGGBB words, one a pixel
// (the XRGB8888 a window's texture takes as it is), looked up in a 16-colour table made once a
// picture; RGB bytes are made from them for files. Shared by the hosts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/video/cursor_shape.h"
#include "pc/video/video_memory.h"

namespace pc {

inline constexpr int TextPixelWidth = 640;
inline constexpr int TextPixelHeight = 400;

struct ScreenOverlay {
  bool blink_visible = true;   // blinking characters are in their visible half
  bool cursor_visible = true;  // the hardware cursor is in its visible half
  int mouse_column = -1;       // text cell under a shown mouse cursor, -1 for none
  int mouse_row = -1;
  bool operator==(const ScreenOverlay&) const = default;
};

struct XrgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height, rows from the top, 0x00RRGGBB
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

// Pixel rows first .. end - 1 of a picture; empty when first == end.
struct RowBand {
  int first = 0;
  int end = 0;
  bool Empty() const { return first >= end; }
};

// The rows of a picture that changed, as disjoint bands from the top. Rows that change close
// together (fewer than BandGapRows apart) make one band: a few unchanged rows cost less to
// send along than another piece. The race's two lanes are two bands, not the screen between.
class RowBands {
 public:
  static constexpr int BandGapRows = 8;
  void Clear() { bands_.clear(); }
  // Rows first .. end - 1, below every band added so far.
  void Add(int first, int end);
  bool Empty() const { return bands_.empty(); }
  const std::vector<RowBand>& Bands() const { return bands_; }
  // From the first band's first row to the last band's end; empty when there is none.
  RowBand Span() const;

 private:
  std::vector<RowBand> bands_;
};

void RenderScreen(const VideoState& state, const ScreenOverlay& overlay, XrgbImage& out);
void RenderScreen(const VideoState& state, const ScreenOverlay& overlay, RgbImage& out);

// A picture kept up to date with the screen: each update converts only the rows whose part of
// video memory (or whose cursor, pointer or blink) changed since the one before.
class ScreenPicture {
 public:
  // Brings the picture to `state` as shown with `overlay`; returns the rows that changed (all of
  // them after a change of mode or colours). `compare`, when given, names the only graphics rows
  // that can differ from the last update (VideoMemory::SnapshotChanges tells them).
  const RowBands& Update(const VideoState& state, const ScreenOverlay& overlay,
                         const PixelRows* compare = nullptr);
  // The rows the last update changed.
  const RowBands& Changed() const { return changed_; }
  const XrgbImage& Image() const { return image_; }
  // The next update draws every row again, as for a new picture.
  void Invalidate() { have_picture_ = false; }

 private:
  struct TextRowLook;
  bool TextRowChanged(const VideoState& state, const ScreenOverlay& overlay, int row);

  XrgbImage image_;
  bool have_picture_ = false;
  VideoMode mode_ = VideoMode::Text80x25;
  std::array<uint32_t, 16> colours_{};
  // What the picture shows: the graphics pixels, or the text cells and each row's extras.
  std::vector<uint8_t> pixels_;
  std::array<TextCell, TextColumns * TextRows> text_{};
  std::array<uint64_t, TextRows> row_extras_{};
  RowBands changed_;
};

}  // namespace pc
