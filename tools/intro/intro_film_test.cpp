// The intro animation: its length, an exact round trip of every frame through the codec, the
// built grunzel.fli being those very bytes, and ffmpeg reading the built file to the same pixels.
#include "tools/intro/intro_film.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/fli/fli_decoder.h"
#include "lib/fli/fli_format.h"
#include "lib/fli/fli_test_files.h"

namespace intro {
namespace {

const std::vector<fli::SourceFrame>& Frames() {
  static const auto frames = MakeIntroFrames();
  return frames;
}
const std::vector<uint8_t>& Encoded() {
  static const auto file = fli::EncodeFli(Frames(), IntroSpeed);
  return file;
}
const std::filesystem::path Built = std::filesystem::path(GRUNZEL_BIN_DIR) / "grunzel.fli";

TEST(IntroFilm, LastsSixToTenSeconds) {
  double seconds = static_cast<double>(Frames().size()) * IntroSpeed / fli::FliTicksPerSecond;
  EXPECT_GE(seconds, 6.0);
  EXPECT_LE(seconds, 10.0);
}

TEST(IntroFilm, EveryFrameRoundTripsExactly) {
  auto decoded = fli::DecodeAll(Encoded());
  ASSERT_EQ(decoded.size(), Frames().size() + 1);
  for (size_t i = 0; i < decoded.size(); ++i) {
    const fli::SourceFrame& want = Frames()[i % Frames().size()];
    ASSERT_EQ(decoded[i].pixels, want.pixels) << "frame " << i;
    for (int c = 0; c < fli::PaletteEntries; ++c) {
      ASSERT_EQ(decoded[i].palette[c], fli::Widen(want.palette[c])) << "frame " << i;
    }
  }
}

TEST(IntroFilm, TheBuiltFileIsTheseFrames) {
  if (!std::filesystem::exists(Built)) GTEST_SKIP() << "no " << Built;
  EXPECT_TRUE(fli::test::ReadFile(Built) == Encoded());
}

TEST(IntroFilm, FfmpegReadsTheBuiltFileToTheSamePixels) {
  if (!std::filesystem::exists(Built)) GTEST_SKIP() << "no " << Built;
  if (!fli::test::FfmpegAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
  auto rgb = fli::test::FfmpegRgbFrames(Built);
  ASSERT_TRUE(rgb);
  auto mismatch = fli::test::CompareWithRgb(fli::DecodeAll(fli::test::ReadFile(Built)), *rgb, 3);
  EXPECT_FALSE(mismatch) << *mismatch;
}

}  // namespace
}  // namespace intro
