// The encoder: exact round trips through the decoder, the chunk it picks for each kind of
// change, and what ffmpeg makes of its files.
#include "lib/fli/fli_encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "lib/fli/byte_reader.h"
#include "lib/fli/fli_decoder.h"
#include "lib/fli/fli_format.h"
#include "lib/fli/fli_test_files.h"

namespace fli {
namespace {

using test::Bytes;

// Cuts the picture into blocks of 20 by 25 pixels, each of one index: pixel (45, 60) gets 45 / 20
// + 60 / 25 * 16 = 34, and the indices run from 0 to 127. The long runs in each row suit a
// byte-run chunk.
SourceFrame Gradient() {
  SourceFrame f;
  f.pixels.resize(FliWidth * FliHeight);
  for (int y = 0; y < FliHeight; ++y) {
    for (int x = 0; x < FliWidth; ++x)
      f.pixels[y * FliWidth + x] = static_cast<uint8_t>(x / 20 + y / 25 * 16);
  }
  // The masks keep each component within 0..63, as Palette6 requires: entry 200 becomes {8, 50,
  // 55}.
  for (int i = 0; i < 256; ++i) {
    f.palette[i] = {static_cast<uint8_t>(i & 63), static_cast<uint8_t>((i >> 2) & 63),
                    static_cast<uint8_t>(63 - (i & 63))};
  }
  return f;
}

// Frames that call for every choice the encoder has.
std::vector<SourceFrame> Sequence() {
  // Each step changes the same f and pushes a copy, so changes add up from frame to frame. The
  // order of the steps fixes the list that PicksTheSmallestChunkForEachChange expects.
  std::vector<SourceFrame> frames{Gradient()};
  SourceFrame f = frames.back();
  for (int x = 100; x < 140; ++x) f.pixels[50 * FliWidth + x] = 200;  // small change: delta
  f.pixels[FliWidth * FliHeight - 1] = 7;
  frames.push_back(f);
  // The fixed seed gives the same noise on every run, so the chunk choice cannot vary between
  // runs.
  std::mt19937 random(1);
  for (auto& p : f.pixels) p = static_cast<uint8_t>(random());  // noise: uncompressed copy
  frames.push_back(f);
  frames.push_back(f);        // no change: no chunk
  f.palette[17] = {1, 2, 3};  // palette only
  f.palette[200] = {4, 5, 6};
  frames.push_back(f);
  std::fill(f.pixels.begin(), f.pixels.end(), 3);  // flat: byte run
  frames.push_back(f);
  for (int y = 0; y < FliHeight; ++y)
    f.pixels[y * FliWidth + (y * 7) % FliWidth] = 1;  // long skips
  frames.push_back(f);
  return frames;
}

// The sub-chunk types of every frame chunk of a file.
std::vector<std::vector<uint16_t>> ChunkTypes(const Bytes& file) {
  // The result has one list for each frame chunk, the ring frame's included; a frame without
  // sub-chunks gives an empty list.
  std::vector<std::vector<uint16_t>> types;
  size_t at = HeaderBytes;
  while (at < file.size()) {
    uint32_t size = PeekU32(file, at);
    int chunks = PeekU16(file, at + 6);
    std::vector<uint16_t> frame;
    size_t c = at + FrameHeaderBytes;
    for (int i = 0; i < chunks; ++i) {
      frame.push_back(PeekU16(file, c + 4));
      // A sub-chunk's size counts its own 6-byte header, so adding it leads straight to the next
      // one.
      c += PeekU32(file, c);
    }
    types.push_back(frame);
    at += size;
  }
  return types;
}

void ExpectRoundTrip(const std::vector<SourceFrame>& source, const Bytes& file) {
  auto decoded = DecodeAll(file);
  // Stops here on a wrong count, since the loop indexes decoded up to source.size().
  ASSERT_EQ(decoded.size(), source.size() + 1);
  for (size_t i = 0; i <= source.size(); ++i) {
    const SourceFrame& want = source[i % source.size()];  // the ring frame is the first again
    EXPECT_EQ(decoded[i].pixels, want.pixels) << "frame " << i;
    for (int c = 0; c < 256; ++c) {
      // The decoder gives 8-bit components, so the source's 6-bit ones are widened first: 17
      // becomes 69 and 63 becomes 255.
      ASSERT_EQ(decoded[i].palette[c], Widen(want.palette[c])) << "frame " << i << " colour " << c;
    }
  }
}

TEST(Encoder, RoundTripsEveryFrameAndTheRingFrameExactly) {
  auto source = Sequence();
  Bytes file = EncodeFli(source, 5);
  Decoder decoder(file);
  // The header counts the source frames only: 7 here, although DecodeAll returns 8 pictures with
  // the ring frame.
  EXPECT_EQ(decoder.Info().frame_count, static_cast<int>(source.size()));
  EXPECT_EQ(decoder.Info().speed, 5u);
  ExpectRoundTrip(source, file);
}

TEST(Encoder, PicksTheSmallestChunkForEachChange) {
  constexpr uint16_t Colour = static_cast<uint16_t>(ChunkType::Colour64);
  constexpr uint16_t Run = static_cast<uint16_t>(ChunkType::ByteRun);
  constexpr uint16_t Delta = static_cast<uint16_t>(ChunkType::DeltaFli);
  constexpr uint16_t Copy = static_cast<uint16_t>(ChunkType::Copy);
  auto types = ChunkTypes(EncodeFli(Sequence(), 5));
  // Eight lists for seven frames. The last is the ring frame, which has to bring back both the
  // gradient and the two palette entries changed on the way.
  std::vector<std::vector<uint16_t>> want = {{Colour, Run}, {Delta}, {Copy},  {},
                                             {Colour},      {Run},   {Delta}, {Colour, Run}};
  EXPECT_EQ(types, want);
}

// The only frame is also the last, so the ring frame leads from a picture to itself and needs no
// chunk.
TEST(Encoder, ASingleFrameHasAnEmptyRingFrame) {
  std::vector<SourceFrame> one{Gradient()};
  Bytes file = EncodeFli(one, 1);
  ExpectRoundTrip(one, file);
  EXPECT_EQ(ChunkTypes(file).back(), std::vector<uint16_t>{});
}

TEST(Encoder, RefusesWhatAnFliCannotHold) {
  EXPECT_THROW(EncodeFli({}, 5), std::invalid_argument);
  std::vector<SourceFrame> wrong(1);
  wrong[0].pixels.resize(100);
  EXPECT_THROW(EncodeFli(wrong, 5), std::invalid_argument);
}

TEST(Encoder, FfmpegReadsItsFilesToTheSamePixels) {
  if (!test::FfmpegAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
  auto source = Sequence();
  Bytes file = EncodeFli(source, 5);
  auto path = std::filesystem::temp_directory_path() /
              ("grunzel-encoder-" + std::to_string(getpid()) + ".fli");
  test::WriteFile(path, file);
  auto rgb = test::FfmpegRgbFrames(path);
  // Removed before the assertion, which would leave the test early and the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(rgb);
  // A reader that widens a 6-bit level by the shift alone gets 252 for 63 where Widen gives 255; 3
  // is the largest such difference.
  auto mismatch = test::CompareWithRgb(DecodeAll(file), *rgb, 3);
  EXPECT_FALSE(mismatch) << *mismatch;
}

}  // namespace
}  // namespace fli
