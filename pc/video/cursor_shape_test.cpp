// Cursor types of 8-line cells as the 16-line text cells show them.
#include "pc/video/cursor_shape.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(CursorShape, CgaShapesBecomeTheirVgaCounterparts) {
  struct Case {
    uint8_t start, end;
    CursorLines shown;
  };
  for (const Case& c : {
           Case{6, 7, {13, 14}},         // the underline
           Case{7, 9, {12, 14}},         // the game's shown cursor: a low bar, not a dash
           Case{0, 7, {0, 15}},          // full block
           Case{4, 7, {8, 15}},          // half block
           Case{13, 14, {13, 14}},       // already the VGA underline
           Case{0, 3, {0, 3}},           // the top of the cell alike in both
           Case{0x20 | 7, 9, {12, 14}},  // the hidden bit is no line
           Case{9, 7, {9, 7}},           // start after end: nothing
           Case{12, 20, {12, 15}},       // beyond the cell: cut off
       }) {
    EXPECT_EQ(CursorLinesInCell(c.start, c.end), c.shown) << int(c.start) << ".." << int(c.end);
  }
}

}  // namespace
}  // namespace pc
