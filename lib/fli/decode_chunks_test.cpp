// Each sub-chunk decoder on tiny hand-made bodies: what it paints, and the malformed bodies it
// must refuse without touching memory outside the image.
#include "lib/fli/decode_chunks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lib/fli/fli_decoder.h"
#include "lib/fli/fli_test_files.h"

namespace fli {
namespace {

using test::Bytes;

// A 5 x 3 image (odd width, for the word-coded delta) filled with `value`.
Image SmallImage(uint8_t value = 9) {
  Image image;
  image.width = 5;
  image.height = 3;
  image.pixels.assign(15, value);
  return image;
}

Bytes Rows(std::initializer_list<Bytes> rows) {
  Bytes out;
  for (const Bytes& r : rows) out.insert(out.end(), r.begin(), r.end());
  return out;
}

TEST(DecodeColour, PacketsSkipAndSetEntries) {
  Image image = SmallImage();
  // Two packets: entries 1..2, then skip 3 more to entry 6.
  DecodeColour(Bytes{2, 0, 1, 2, 10, 20, 30, 40, 50, 60, 3, 1, 1, 2, 3}, false, image);
  EXPECT_EQ(image.palette[0], (Rgb8{0, 0, 0}));
  EXPECT_EQ(image.palette[1], (Rgb8{10, 20, 30}));
  EXPECT_EQ(image.palette[2], (Rgb8{40, 50, 60}));
  EXPECT_EQ(image.palette[5], (Rgb8{0, 0, 0}));
  EXPECT_EQ(image.palette[6], (Rgb8{1, 2, 3}));
}

TEST(DecodeColour, SixtyFourLevelsAreWidenedAndCountZeroMeansAll) {
  Image image = SmallImage();
  Bytes body = {1, 0, 0, 0};
  for (int i = 0; i < 256; ++i) body.insert(body.end(), {63, 32, 0});
  DecodeColour(body, true, image);
  EXPECT_EQ(image.palette[0], (Rgb8{255, 130, 0}));
  EXPECT_EQ(image.palette[255], (Rgb8{255, 130, 0}));
}

TEST(DecodeDeltaFli, SkipsLinesAndPixelsCopiesAndRepeats) {
  Image image = SmallImage();
  // Start at line 1, two lines; line 1: skip 1, copy 2; line 2: repeat 7 three times at x 2.
  DecodeDeltaFli(Rows({{1, 0, 2, 0}, {1, 1, 2, 4, 5}, {1, 2, static_cast<uint8_t>(-3), 7}}), image);
  EXPECT_EQ(image.pixels, (Bytes{9, 9, 9, 9, 9, 9, 4, 5, 9, 9, 9, 9, 7, 7, 7}));
}

TEST(DecodeDeltaFlc, WordsLineSkipsAndTheOddLastPixel) {
  Image image = SmallImage();
  // Two lines: skip one line, last pixel 8, one packet copying the word (1, 2) at x 1;
  // then a packet repeating the word (3, 4) twice.
  DecodeDeltaFlc(Rows({{2, 0},
                       {0xFF, 0xFF},
                       {8, 0x80},
                       {1, 0, 1, 1, 1, 2},
                       {1, 0, 0, static_cast<uint8_t>(-2), 3, 4}}),
                 image);
  EXPECT_EQ(image.pixels, (Bytes{9, 9, 9, 9, 9, 9, 1, 2, 9, 8, 3, 4, 3, 4, 9}));
}

TEST(DecodeByteRun, RepeatsAndLiteralsFillEveryLine) {
  Image image = SmallImage();
  DecodeByteRun(Rows({{2, 3, 1, static_cast<uint8_t>(-2), 5, 6},
                      {1, 5, 2},
                      {3, 1, 7, 1, 8, static_cast<uint8_t>(-3), 1, 2, 3}}),
                image);
  EXPECT_EQ(image.pixels, (Bytes{1, 1, 1, 5, 6, 2, 2, 2, 2, 2, 7, 8, 1, 2, 3}));
}

TEST(DecodeCopyAndBlack, FillTheFrame) {
  Image image = SmallImage();
  Bytes raw(15);
  for (int i = 0; i < 15; ++i) raw[i] = static_cast<uint8_t>(i);
  DecodeCopy(raw, image);
  EXPECT_EQ(image.pixels, raw);
  DecodeBlack(image);
  EXPECT_EQ(image.pixels, Bytes(15, 0));
}

struct MalformedCase {
  const char* name;
  std::function<void(Image&)> decode;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name;
}

class MalformedChunk : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedChunk, IsRefusedWithADecodeError) {
  Image image = SmallImage();
  EXPECT_THROW(GetParam().decode(image), DecodeError);
}

const uint8_t m2 = static_cast<uint8_t>(-2);
const uint8_t m3 = static_cast<uint8_t>(-3);

INSTANTIATE_TEST_SUITE_P(
    Bodies, MalformedChunk,
    testing::Values(MalformedCase{"ColourEmpty", [](Image& i) { DecodeColour(Bytes{}, false, i); }},
                    MalformedCase{"ColourTruncatedTriples",
                                  [](Image& i) {
                                    DecodeColour(Bytes{1, 0, 0, 2, 1, 2, 3}, false, i);
                                  }},
                    MalformedCase{"ColourPastEntry255",
                                  [](Image& i) {
                                    DecodeColour(Bytes{1, 0, 255, 2, 1, 2, 3, 4, 5, 6}, true, i);
                                  }},
                    MalformedCase{"ColourSecondPacketPastEnd",
                                  [](Image& i) {
                                    Bytes body = {2, 0, 0, 0};
                                    body.resize(4 + 768, 1);
                                    body.insert(body.end(), {0, 1, 1, 2, 3});
                                    DecodeColour(body, false, i);
                                  }},
                    MalformedCase{"DeltaFliLinesPastBottom",
                                  [](Image& i) {
                                    DecodeDeltaFli(Bytes{2, 0, 2, 0, 0, 0}, i);
                                  }},
                    MalformedCase{"DeltaFliCopyPastRightEdge",
                                  [](Image& i) {
                                    DecodeDeltaFli(Bytes{0, 0, 1, 0, 1, 4, 2, 1, 2}, i);
                                  }},
                    MalformedCase{"DeltaFliRepeatPastRightEdge",
                                  [](Image& i) {
                                    DecodeDeltaFli(Bytes{0, 0, 1, 0, 1, 3, m3, 1}, i);
                                  }},
                    MalformedCase{"DeltaFliSkipPastRightEdge",
                                  [](Image& i) {
                                    DecodeDeltaFli(Bytes{0, 0, 1, 0, 1, 200, 1, 1}, i);
                                  }},
                    MalformedCase{"DeltaFliTruncated",
                                  [](Image& i) {
                                    DecodeDeltaFli(Bytes{0, 0, 1, 0, 1, 0, 3, 1}, i);
                                  }},
                    MalformedCase{"DeltaFlcTooManyLines",
                                  [](Image& i) {
                                    DecodeDeltaFlc(Bytes{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, i);
                                  }},
                    MalformedCase{"DeltaFlcSkipPastBottom",
                                  [](Image& i) {
                                    DecodeDeltaFlc(Bytes{1, 0, 0xFD, 0xFF, 0, 0}, i);
                                  }},
                    MalformedCase{"DeltaFlcUndefinedOpcode",
                                  [](Image& i) {
                                    DecodeDeltaFlc(Bytes{1, 0, 0, 0x40}, i);
                                  }},
                    MalformedCase{"DeltaFlcWordsPastRightEdge",
                                  [](Image& i) {
                                    DecodeDeltaFlc(Bytes{1, 0, 1, 0, 2, 2, 1, 1, 1, 1}, i);
                                  }},
                    MalformedCase{"DeltaFlcRepeatPastRightEdge",
                                  [](Image& i) {
                                    DecodeDeltaFlc(Bytes{1, 0, 1, 0, 0, m3, 1, 1}, i);
                                  }},
                    MalformedCase{"DeltaFlcTruncated",
                                  [](Image& i) {
                                    DecodeDeltaFlc(Bytes{1, 0, 1}, i);
                                  }},
                    MalformedCase{"ByteRunRepeatPastRightEdge",
                                  [](Image& i) {
                                    DecodeByteRun(Bytes{1, 6, 1}, i);
                                  }},
                    MalformedCase{"ByteRunLiteralPastRightEdge",
                                  [](Image& i) {
                                    DecodeByteRun(Bytes{1, 3, 1, m3, 1, 2, 3}, i);
                                  }},
                    MalformedCase{"ByteRunTooFewLines",
                                  [](Image& i) {
                                    DecodeByteRun(Bytes{1, 5, 1, 1, 5, 2}, i);
                                  }},
                    MalformedCase{"ByteRunZeroCountsOnly",
                                  [](Image& i) {
                                    DecodeByteRun(Bytes{1, 0, 0, 0, 0}, i);
                                  }},
                    MalformedCase{"ByteRunLiteralTruncated",
                                  [](Image& i) {
                                    DecodeByteRun(Bytes{1, m2, 1}, i);
                                  }},
                    MalformedCase{"CopyShort", [](Image& i) { DecodeCopy(Bytes(14, 1), i); }}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fli
