#include "pc/video/cursor_shape.h"

#include <algorithm>

namespace pc {

namespace {
constexpr uint8_t LineBits = 0x1F;
constexpr int LastLine = GlyphHeight - 1;
constexpr int TopLinesLeftAlone = 4;  // shapes ending in lines 0..3 fit both cells alike
constexpr int TallestShortShape = 3;  // lines
constexpr int TopStartLines = 3;      // a tall shape starting in 0..2 keeps its start
constexpr int MiddleLine = GlyphHeight / 2;
}  // namespace

CursorLines CursorLinesInCell(uint8_t start_line, uint8_t end_line) {
  CursorLines lines{start_line & LineBits, end_line & LineBits};
  if (lines.first > lines.last || lines.last < TopLinesLeftAlone || lines.last > LastLine) {
    lines.last = std::min(lines.last, LastLine);
    return lines;
  }
  const int height = lines.last - lines.first + 1;
  if (height > TallestShortShape) {
    if (lines.first >= TopStartLines) lines.first = MiddleLine;
    lines.last = LastLine;
  } else {
    lines.last = LastLine - 1;
    lines.first = lines.last - (height - 1);
  }
  return lines;
}

}  // namespace pc
