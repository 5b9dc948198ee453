// The VGA's bitmap fonts for the 256 characters of code page 437, one byte a glyph row, the
// leftmost pixel in bit 7: the 8x16 font of the text mode and the 8x8 font of graphics text.
// Both are made at build time from the console fonts of the system's console-setup data.
//
// References:
// - IBM VGA Technical Reference: the character generator's 8x16 and 8x8 fonts
// - the console fonts of the console-setup package (the glyphs drawn)
#pragma once

#include <cstdint>

namespace pc {

extern const uint8_t Cp437Font8x16[256][16];
extern const uint8_t Cp437Font8x8[256][8];

}  // namespace pc
