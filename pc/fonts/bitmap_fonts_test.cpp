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

// Every character of the text, decoded in turn.
std::u32string DecodeAll(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) out += NextUtf8(text, i);
  return out;
}

// Only shortest forms decode; a byte that cannot continue a character starts the next one.
TEST(Utf8, RefusesWhatIsNotAShortestFormAndLosesNoNeighbour) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::u32string decoded;
  };
  for (const Case& c : {
           Case{"ascii", "Pa", U"Pa"},
           Case{"two, three and four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x90\x96",
                U"\u00e4\u20ac\U0001F416"},
           Case{"overlong P", "\xC1\x90", U"\uFFFD\uFFFD"},
           Case{"overlong slash in three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
           Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
           Case{"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
           Case{"lone lead before a letter", "\xC3P", U"\uFFFDP"},
           Case{"cut three-byte before a letter", "\xE2\x82P", U"\uFFFDP"},
           Case{"lead at the end", "a\xE2", U"a\uFFFD"},
           Case{"stray continuation",
                "\x80"
                "a",
                U"\uFFFDa"},
       }) {
    EXPECT_EQ(DecodeAll(c.bytes), c.decoded) << c.name;
  }
}

TEST(Utf8, AByteOrderMarkAtTheStartIsDropped) {
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFwait 10"), "wait 10");
  EXPECT_EQ(WithoutByteOrderMark("wait 10"), "wait 10");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace pc
