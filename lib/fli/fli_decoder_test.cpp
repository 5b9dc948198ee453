// The decoder on whole files: header checks, the frame walk (skipped chunks, the FLC prefix and
// first-frame pointer, the ring frame), malformed files, and a real FLI written elsewhere
// compared with ffmpeg's decoding of it.
#include "lib/fli/fli_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/fli/fli_test_files.h"

namespace fli {
namespace {

using test::Bytes;
using test::Chunk;
using test::File;
using test::Frame;

constexpr int W = 4, H = 2;

// Frame chunks of a 4 x 2 picture: a grey palette entry and a byte-run picture, then a delta.
Bytes FirstFrame() {
  // The colour body reads as one packet, skip 5 entries, set 1 entry to 63, 63, 63. The byte run
  // holds one packet for each row: 4 pixels of 5, then 4 pixels of 0.
  return Frame({Chunk(ChunkType::Colour64, {1, 0, 5, 1, 63, 63, 63}),
                Chunk(ChunkType::ByteRun, {1, 4, 5, 1, 4, 0})});
}
Bytes SecondFrame() {
  return Frame({Chunk(ChunkType::DeltaFli, {1, 0, 1, 0, 1, 1, 2, 3, 3})});
}
Bytes RingFrame() {
  // A full picture equal to the first frame's, so it undoes the delta whatever came before. It has
  // no colour chunk because the palette has not changed since.
  return Frame({Chunk(ChunkType::ByteRun, {1, 4, 5, 1, 4, 0})});
}

TEST(Decoder, ReadsFramesThenTheRingFrame) {
  // The header count is 2 although three frame chunks follow; the third is found only because the
  // decoder looks one past the count.
  Bytes file = File(FliMagic, W, H, 2, 7, {FirstFrame(), SecondFrame(), RingFrame()});
  Decoder decoder(file);
  EXPECT_EQ(decoder.Info().kind, FileKind::Fli);
  EXPECT_EQ(decoder.Info().frame_count, 2);
  EXPECT_EQ(decoder.Info().frame_delay_us, 100000u);  // 7/70 s
  ASSERT_TRUE(decoder.DecodeNext());
  EXPECT_EQ(decoder.Current().pixels, (Bytes{5, 5, 5, 5, 0, 0, 0, 0}));
  EXPECT_EQ(decoder.Current().palette[5], (Rgb8{255, 255, 255}));
  ASSERT_TRUE(decoder.DecodeNext());
  EXPECT_EQ(decoder.Current().pixels, (Bytes{5, 5, 5, 5, 0, 3, 3, 0}));
  ASSERT_TRUE(decoder.DecodeNext());
  EXPECT_EQ(decoder.FramesDecoded(), 3);
  EXPECT_EQ(decoder.Current().pixels, (Bytes{5, 5, 5, 5, 0, 0, 0, 0}));
  EXPECT_FALSE(decoder.DecodeNext());
  // Asked twice, since the end must hold on repeated calls.
  EXPECT_FALSE(decoder.DecodeNext());
}

TEST(Decoder, AFileWithoutRingFrameEndsAfterItsFrames) {
  Bytes file = File(FliMagic, W, H, 2, 7, {FirstFrame(), SecondFrame()});
  EXPECT_EQ(DecodeAll(file).size(), 2u);
}

TEST(Decoder, SkipsPostageStampsUnknownChunksAndAnEmptyFrameKeepsThePicture) {
  Bytes stamp = Chunk(ChunkType::PostageStamp, Bytes(20, 0xEE));
  Bytes unknown = Chunk(0x7777, {1, 2, 3});
  // The copy chunk sits between the two skipped ones, so a wrong step over the stamp would spoil
  // the picture. The second frame has no sub-chunks at all.
  Bytes file =
      File(FliMagic, W, H, 2, 7,
           {Frame({stamp, Chunk(ChunkType::Copy, {1, 2, 3, 4, 5, 6, 7, 8}), unknown}), Frame({})});
  auto frames = DecodeAll(file);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(frames[1].pixels, frames[0].pixels);
}

TEST(Decoder, FlcUsesMillisecondsItsFirstFramePointerAndSkipsThePrefixChunk) {
  Bytes prefix = Chunk(FlcPrefixMagic, Bytes(10, 0));
  // The FLC delta works in pairs of pixels: one line, one packet, skip 1 pixel, then count -1
  // repeats the pair 2, 2 once. That sets pixels 1 and 2 of the upper row.
  Bytes frame =
      Frame({Chunk(ChunkType::Colour256, {1, 0, 2, 1, 10, 20, 30}),
             Chunk(ChunkType::DeltaFlc, {1, 0, 1, 0, 1, static_cast<uint8_t>(-1), 2, 2})});
  // The eight 0xAA bytes are filler between the header and the prefix chunk. Read as a chunk
  // header they give a size far past the end, so the test fails if the first-frame pointer is
  // ignored.
  Bytes file = File(FlcMagic, W, H, 1, 40, {Bytes(8, 0xAA), prefix, frame});
  uint32_t first = HeaderBytes + 8;
  // Writes the offset as 32 bits, low byte first, the order in which the decoder reads it.
  for (int i = 0; i < 4; ++i) file[HeaderFirstFrameAt + i] = static_cast<uint8_t>(first >> (8 * i));
  Decoder decoder(file);
  EXPECT_EQ(decoder.Info().kind, FileKind::Flc);
  EXPECT_EQ(decoder.Info().frame_delay_us, 40000u);
  ASSERT_TRUE(decoder.DecodeNext());
  EXPECT_EQ(decoder.Current().pixels, (Bytes{0, 2, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(decoder.Current().palette[2], (Rgb8{10, 20, 30}));
}

TEST(Decoder, BlackChunkClearsThePicture) {
  // The first frame leaves a row of 5s, so the zeros expected below can only come from the black
  // chunk.
  Bytes file = File(FliMagic, W, H, 2, 7, {FirstFrame(), Frame({Chunk(ChunkType::Black, {})})});
  EXPECT_EQ(DecodeAll(file)[1].pixels, Bytes(8, 0));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BadFile {
  const char* name;
  Bytes bytes;
};

// A frame's delay from the header's speed: FLI counts 1/70 s in 16 bits (so the product with
// a million needs 64 bits), FLC milliseconds in 32.
TEST(Decoder, FrameDelayHoldsForEverySpeedTheHeaderCanGive) {
  struct Case {
    uint16_t magic;
    uint32_t speed, delay_us;
  };
  // Speed 1 shows that the division rounds down (14285.7 to 14285). 4295 is the first FLI speed
  // whose product with a million passes 32 bits, 65535 the highest the field holds, and 4294967
  // the highest FLC speed accepted.
  for (const Case c :
       {Case{FliMagic, 1, 14285}, Case{FliMagic, 4295, 61357142}, Case{FliMagic, 65535, 936214285},
        Case{FlcMagic, 40, 40000}, Case{FlcMagic, 4294967, 4294967000}}) {
    // The file is a temporary that is gone after this statement. Info() can still be read because
    // the constructor stored its values, but DecodeNext() must not be called on this decoder.
    Decoder d(File(c.magic, W, H, 1, c.speed, {FirstFrame()}));
    EXPECT_EQ(d.Info().frame_delay_us, c.delay_us) << c.speed;
  }
}

// GoogleTest finds this overload by its name and signature and prints the case's name in place of
// its bytes.
void PrintTo(const BadFile& f, std::ostream* os) {
  *os << f.name;
}

class MalformedFile : public testing::TestWithParam<BadFile> {};

// Every malformed file gives a DecodeError, either when the header is read or at some frame.
TEST_P(MalformedFile, IsRefusedWithADecodeError) {
  // DecodeAll builds the decoder and walks all frames, so one call covers errors from both stages.
  EXPECT_THROW(DecodeAll(GetParam().bytes), DecodeError);
}

Bytes Good() {
  return File(FliMagic, W, H, 2, 7, {FirstFrame(), SecondFrame(), RingFrame()});
}
// Each case starts from a fresh good file and changes one thing, so the refusal can be laid to
// that change.
Bytes With(std::function<void(Bytes&)> change) {
  Bytes b = Good();
  change(b);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFile,
    testing::Values(
        BadFile{"Empty", {}}, BadFile{"HalfAHeader", Bytes(64, 0)},
        BadFile{"BadMagic", With([](Bytes& b) { SetU16(b, HeaderMagicAt, 0x1234); })},
        BadFile{"SizeLongerThanFile", With([](Bytes& b) { SetU32(b, 0, b.size() + 1); })},
        BadFile{"SizeShorterThanHeader", With([](Bytes& b) { SetU32(b, 0, 100); })},
        BadFile{"TruncatedInAFrame", With([](Bytes& b) {
                  b.resize(b.size() - 20);
                  // The header is made to agree with the shortened file, so the constructor
                  // accepts it and the error has to come from the walk, at the cut ring frame.
                  SetU32(b, 0, b.size());
                })},
        BadFile{"FewerFramesThanHeader", With([](Bytes& b) { SetU16(b, HeaderFramesAt, 5); })},
        BadFile{"NoFrames", With([](Bytes& b) { SetU16(b, HeaderFramesAt, 0); })},
        BadFile{"TooManyFrames", With([](Bytes& b) { SetU16(b, HeaderFramesAt, MaxFrames + 1); })},
        BadFile{"ZeroWidth", With([](Bytes& b) { SetU16(b, HeaderWidthAt, 0); })},
        BadFile{"HugeHeight", With([](Bytes& b) { SetU16(b, HeaderHeightAt, 60000); })},
        BadFile{"Depth16", With([](Bytes& b) { SetU16(b, HeaderDepthAt, 16); })},
        BadFile{"FrameSizeZero", With([](Bytes& b) { SetU32(b, HeaderBytes, 0); })},
        BadFile{"FrameSizePastEnd", With([](Bytes& b) { SetU32(b, HeaderBytes, 100000); })},
        BadFile{"FrameShorterThanItsHeader", With([](Bytes& b) { SetU32(b, HeaderBytes, 8); })},
        BadFile{"MoreChunksThanTheFrameHolds",
                With([](Bytes& b) { SetU16(b, HeaderBytes + 6, 3); })},
        BadFile{"ChunkPastItsFrame", With([](Bytes& b) { SetU32(b, HeaderBytes + 16, 500); })},
        BadFile{"ChunkSizeBelowItsHeader", With([](Bytes& b) { SetU32(b, HeaderBytes + 16, 2); })},
        BadFile{"FlcFirstFrameOutsideFile",
                [] {
                  Bytes b = File(FlcMagic, W, H, 1, 40, {FirstFrame()});
                  // An offset of 1048576 is far beyond this small file, so the constructor throws
                  // before any frame is read.
                  SetU32(b, HeaderFirstFrameAt, 1 << 20);
                  return b;
                }()},
        BadFile{
            "DeltaPastBottom",
            File(FliMagic, W, H, 1, 7, {Frame({Chunk(ChunkType::DeltaFli, {1, 0, 2, 0, 0, 0})})})}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

const std::filesystem::path Ann2 = std::filesystem::path(GRUNZEL_FLI_FIXTURES) / "ANN2.FLI";

TEST(RealFile, Ann2HasTheFramesItsMakerDescribes) {
  // Without the fixture the test is skipped and does not fail, so a run without failures does not
  // prove that it ran.
  if (!std::filesystem::exists(Ann2)) GTEST_SKIP() << "no " << Ann2;
  Bytes file = test::ReadFile(Ann2);
  Decoder decoder(file);
  EXPECT_EQ(decoder.Info().width, 320);
  EXPECT_EQ(decoder.Info().height, 200);
  EXPECT_EQ(decoder.Info().frame_count, 19);
  auto frames = DecodeAll(file);
  // The 19 frames of the header and the ring frame.
  ASSERT_EQ(frames.size(), 20u);
  EXPECT_EQ(frames.back(), frames.front());  // the ring frame leads back to the start
}

TEST(RealFile, Ann2MatchesFfmpeg) {
  if (!std::filesystem::exists(Ann2)) GTEST_SKIP() << "no " << Ann2;
  if (!test::FfmpegAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
  auto rgb = test::FfmpegRgbFrames(Ann2);
  ASSERT_TRUE(rgb);
  auto mismatch = test::CompareWithRgb(DecodeAll(test::ReadFile(Ann2)), *rgb, 3);
  // A mismatch carries its own description, which is printed on failure; an empty result means
  // that the frames agree.
  EXPECT_FALSE(mismatch) << *mismatch;
}

// The fuzz target's corpus and the inputs behind its findings (a folder that exists only once
// the fuzzer has found something): each decodes or is refused. The corpus must be there.
TEST(FuzzInputs, DecodeOrFailCleanly) {
  const std::filesystem::path corpus = std::filesystem::path(GRUNZEL_FUZZ_DIR) / "corpus";
  const std::filesystem::path regressions = std::filesystem::path(GRUNZEL_FUZZ_DIR) / "regressions";
  // Returns how many files were tried, whether decoded or refused. Only DecodeError is caught, so
  // any other exception fails the test.
  auto replay = [](const std::filesystem::path& dir) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      Bytes bytes = test::ReadFile(entry.path());
      try {
        DecodeAll(bytes);
      } catch (const DecodeError&) {
      }
      ++inputs;
    }
    return inputs;
  };
  // Iterating over a folder that does not exist throws, so both folders are tested for before they
  // are replayed.
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << "no corpus in " << corpus;
  EXPECT_GT(replay(corpus), 0) << "no corpus in " << corpus;
  if (std::filesystem::exists(regressions)) replay(regressions);
}

}  // namespace
}  // namespace fli
