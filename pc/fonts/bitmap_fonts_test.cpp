#include "pc/fonts/bitmap_fonts.h"

#include <gtest/gtest.h>

#include "pc/fonts/cp437.h"

namespace pc {
namespace {

int Dots(const uint8_t* rows, int n) {
  int dots = 0;
  for (int r = 0; r < n; ++r) dots += __builtin_popcount(rows[r]);
  return dots;
}

TEST(BitmapFonts, EveryPrintableCharacterHasAGlyph) {
  for (int c = 1; c < 256; ++c) {
    if (c == ' ' || c == 0xFF) continue;
    EXPECT_GT(Dots(Cp437Font8x16[c], 16), 0) << "8x16 character " << c;
    EXPECT_GT(Dots(Cp437Font8x8[c], 8), 0) << "8x8 character " << c;
  }
  EXPECT_EQ(Dots(Cp437Font8x16[' '], 16), 0);
  EXPECT_EQ(Dots(Cp437Font8x8[0], 8), 0);
}

TEST(BitmapFonts, ArrowsPointTheRightWay) {
  // Character 24 points up: its widest row lies above its middle; character 25 the reverse.
  auto widest_row = [](const uint8_t* g) {
    int best = 0;
    for (int r = 0; r < 16; ++r)
      if (__builtin_popcount(g[r]) > __builtin_popcount(g[best])) best = r;
    return best;
  };
  EXPECT_LT(widest_row(Cp437Font8x16[24]), 8);
  EXPECT_GE(widest_row(Cp437Font8x16[25]), 8);
}

TEST(Cp437, RoundTripsAndShowsAsUtf8) {
  for (int c = 1; c < 256; ++c) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(c)), c) << c;
  EXPECT_EQ(Cp437ToUtf8("\x18\x19"), "\u2191\u2193");
  EXPECT_EQ(Cp437ToUtf8("\x84"), "\u00e4");
  EXPECT_EQ(UnicodeToCp437(U'\u20ac'), -1);
}

// A console's CR LF becomes a plain line end; the other control codes show their glyphs.
TEST(Cp437, ConsoleTextHasPlainLineEnds) {
  EXPECT_EQ(ConsoleTextToUtf8("caf\x82\r\n^C\r\n"), "caf\u00e9\n^C\n");
  EXPECT_EQ(ConsoleTextToUtf8("\x01\x0e"), "\u263a\u266b");
}

}  // namespace
}  // namespace pc
