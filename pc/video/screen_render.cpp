/*
 * Turns a VideoState into a picture, either whole (RenderScreen) or kept up to date row by row
 * (ScreenPicture::Update). Both resolve the 16 colours into a table first, size the image with
 * PrepareImage and then draw through the same two row functions. Update keeps copies of the cells
 * or pixels it last drew, redraws the rows that differ and gathers them as pixel rows in RowBands.
 */
#include "pc/video/screen_render.h"

#include <algorithm>
#include <cstring>

#include "pc/fonts/bitmap_fonts.h"
#include "pc/mouse/mouse_driver.h"

namespace pc {

namespace {

constexpr int GlyphWidth = 8;
constexpr int ColourCount = 16;
constexpr uint8_t BlinkBit = 0x80;
using Colours = std::array<uint32_t, ColourCount>;

Colours ColourTable(const VideoState& s) {
  Colours colours{};
  for (int c = 0; c < ColourCount; ++c) {
    uint8_t rgb[3];
    s.ColourRgb8(c, rgb);
    colours[c] = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
  }
  return colours;
}

// The cursor's lines when it shows in this picture; first > last when it does not.
CursorLines ShownCursor(const VideoState& s, const ScreenOverlay& o) {
  // First above last, so no line passes the range test in RenderTextRow and TextRowChanged counts
  // the cursor as off.
  if (!s.CursorVisible() || !o.cursor_visible) return {1, 0};
  return CursorLinesInCell(s.cursor_start, s.cursor_end);
}

// resize keeps the old pixels when the size stays the same, so the callers draw every row
// afterwards.
void PrepareImage(XrgbImage& out, int width, int height) {
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * height);
}

// Draws the 16 pixel rows of text row `row`.
void RenderTextRow(const VideoState& s, const ScreenOverlay& o, const Colours& colours,
                   const CursorLines& cursor, int row, XrgbImage& out) {
  for (int col = 0; col < TextColumns; ++col) {
    const TextCell& cell = s.Cell(col, row);
    uint8_t attr = cell.attribute;
    // Done before the colours and the blink bit are taken, so both follow the pointer's attribute.
    if (col == o.mouse_column && row == o.mouse_row) attr = MouseDriver::CursorAttribute(attr);
    const uint32_t fg = colours[attr & 0x0F], bg = colours[(attr >> 4) & 0x07];
    const bool hide_glyph = (attr & BlinkBit) && !o.blink_visible;
    const uint8_t* glyph = Cp437Font8x16[cell.character];
    const bool cursor_here = col == s.cursor_column && row == s.cursor_row;
    // The cell's top left pixel: column 5 on row 3 starts at 3 * 16 * 640 + 5 * 8 = 30760.
    uint32_t* p = &out.pixels[size_t(row) * GlyphHeight * out.width + col * GlyphWidth];
    for (int line = 0; line < GlyphHeight; ++line, p += out.width) {
      uint8_t bits = hide_glyph ? 0 : glyph[line];
      // Set after the blink has emptied the line, so the cursor still shows on a character in its
      // hidden half.
      if (cursor_here && line >= cursor.first && line <= cursor.last) bits = 0xFF;
      for (int x = 0; x < GlyphWidth; ++x) p[x] = (bits & (0x80 >> x)) ? fg : bg;
    }
  }
}

void RenderGraphicsRow(const VideoState& s, const Colours& colours, int y, XrgbImage& out) {
  const uint8_t* from = &s.pixels[size_t(y) * ScreenWidth];
  uint32_t* to = &out.pixels[size_t(y) * ScreenWidth];
  for (int x = 0; x < ScreenWidth; ++x) to[x] = colours[from[x] & 15];
}

}  // namespace

void RenderScreen(const VideoState& state, const ScreenOverlay& overlay, XrgbImage& out) {
  const Colours colours = ColourTable(state);
  if (state.mode == VideoMode::Text80x25) {
    PrepareImage(out, TextPixelWidth, TextPixelHeight);
    const CursorLines cursor = ShownCursor(state, overlay);
    for (int row = 0; row < TextRows; ++row)
      RenderTextRow(state, overlay, colours, cursor, row, out);
  } else {
    PrepareImage(out, ScreenWidth, ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y) RenderGraphicsRow(state, colours, y, out);
  }
}

void RenderScreen(const VideoState& state, const ScreenOverlay& overlay, RgbImage& out) {
  XrgbImage picture;
  RenderScreen(state, overlay, picture);
  out.width = picture.width;
  out.height = picture.height;
  out.rgb.resize(picture.pixels.size() * 3);
  uint8_t* p = out.rgb.data();
  for (uint32_t pixel : picture.pixels) {
    *p++ = static_cast<uint8_t>(pixel >> 16);
    *p++ = static_cast<uint8_t>(pixel >> 8);
    *p++ = static_cast<uint8_t>(pixel);
  }
}

// Besides its cells, a text row looks different when the cursor, the pointer or the blink's
// half changes on it: these are packed into one word per row to compare.
bool ScreenPicture::TextRowChanged(const VideoState& s, const ScreenOverlay& o, int row) {
  const CursorLines cursor = ShownCursor(s, o);
  const bool cursor_on = row == s.cursor_row && cursor.first <= cursor.last;
  const TextCell* cells = &s.text[size_t(row) * TextColumns];
  const bool blinks = std::any_of(cells, cells + TextColumns,
                                  [](const TextCell& c) { return c.attribute & BlinkBit; });
  const uint64_t extras =
      (cursor_on ? uint64_t(1) << 63 | uint64_t(s.cursor_column) << 16 |
                       uint64_t(cursor.first) << 8 | uint64_t(cursor.last)
                 : 0) |
      (row == o.mouse_row ? uint64_t(1) << 62 | uint64_t(o.mouse_column & 0xFF) << 24 : 0) |
      (blinks && o.blink_visible ? uint64_t(1) << 61 : 0);
  TextCell* shown = &text_[size_t(row) * TextColumns];
  const bool same = row_extras_[row] == extras && std::equal(cells, cells + TextColumns, shown);
  if (same) return false;
  std::copy(cells, cells + TextColumns, shown);
  row_extras_[row] = extras;
  return true;
}

void RowBands::Add(int first, int end) {
  if (first >= end) return;
  // Rows 200 and 205 have 205 - 201 = 4 rows between them and become 200..206; 100 and 300 stay
  // two bands. Only the last band is looked at, hence the order from the top.
  if (!bands_.empty() && first - bands_.back().end < BandGapRows) {
    bands_.back().end = std::max(bands_.back().end, end);
  } else {
    bands_.push_back({first, end});
  }
}

RowBand RowBands::Span() const {
  if (bands_.empty()) return {};
  return {bands_.front().first, bands_.back().end};
}

const RowBands& ScreenPicture::Update(const VideoState& state, const ScreenOverlay& overlay,
                                      const PixelRows* compare) {
  const Colours colours = ColourTable(state);
  const bool text = state.mode == VideoMode::Text80x25;
  // The resolved colours are compared, not the registers, so changing a DAC entry that no palette
  // register uses causes no redraw.
  const bool all = !have_picture_ || mode_ != state.mode || colours_ != colours;
  if (all) {
    PrepareImage(image_, text ? TextPixelWidth : ScreenWidth,
                 text ? TextPixelHeight : ScreenHeight);
    have_picture_ = true;
    mode_ = state.mode;
    colours_ = colours;
    text_ = {};
    row_extras_ = {};
    pixels_.assign(state.pixels.size(), 0);
  }
  changed_.Clear();
  if (text) {
    const CursorLines cursor = ShownCursor(state, overlay);
    for (int row = 0; row < TextRows; ++row) {
      // TextRowChanged comes first because it also stores the row's cells and extras; with `all`
      // tested before it, a full redraw would leave them unrecorded and the next update would
      // compare against blanks.
      if (!TextRowChanged(state, overlay, row) && !all) continue;
      RenderTextRow(state, overlay, colours, cursor, row, image_);
      changed_.Add(row * GlyphHeight, (row + 1) * GlyphHeight);
    }
  } else {
    for (int y = 0; y < ScreenHeight; ++y) {
      // A row not named is skipped unread, so a change left out of `compare` stays undrawn until a
      // later update looks at that row.
      if (!all && compare && !(*compare)[y]) continue;
      const uint8_t* now = &state.pixels[size_t(y) * ScreenWidth];
      uint8_t* shown = &pixels_[size_t(y) * ScreenWidth];
      if (!all && std::memcmp(now, shown, ScreenWidth) == 0) continue;
      std::memcpy(shown, now, ScreenWidth);
      RenderGraphicsRow(state, colours, y, image_);
      changed_.Add(y, y + 1);
    }
  }
  return changed_;
}

}  // namespace pc
