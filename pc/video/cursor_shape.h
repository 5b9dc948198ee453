// The text cursor's lines in the 16-line cells of the VGA text mode. Programs set cursor types
// made for the 8-line cells of the CGA (6..7 an underline, 0..7 a block); a VGA BIOS carries
// them over to its taller cells instead of drawing the lines as given, which would put 6..7 in
// the middle of the cell:
//   - a start above the end is left as it is (no cursor shows);
//   - a shape ending in the top four lines, or with a line number above 15, is left as it is;
//   - a shape of more than three lines reaches the cell's last line, from its first line when it
//     starts in the top three, else from the cell's middle (0..7 a full block, 4..7 a half one);
//   - a shorter one keeps its height and moves to end one line above the last (6..7 becomes
//     13..14, the VGA underline; 7..9 becomes 12..14).
#pragma once

#include <cstdint>

namespace pc {

inline constexpr int GlyphHeight = 16;

struct CursorLines {
  int first = 0;  // 0..15 from the top of the cell; first > last shows nothing
  int last = 0;
  bool operator==(const CursorLines&) const = default;
};

// `start_line` and `end_line` are the BIOS cursor type's values (the hidden bit is not read).
CursorLines CursorLinesInCell(uint8_t start_line, uint8_t end_line);

}  // namespace pc
