// Screenshots: 640x480 in text mode too, a second one beside the first, a failure said as such.
#include "host/desktop/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  if (bytes.size() < 24) return {0, 0};
  auto u32 = [&](size_t at) {
    return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  return {u32(16), u32(20)};
}

TEST(Screenshot, TextScreensAre640x480AndNoneReplacesAnother) {
  const fs::path dir = fs::temp_directory_path() / ("grunzel-shot-" + std::to_string(getpid()));
  fs::remove_all(dir);
  pc::VideoMemory video;
  pc::VideoState text;
  video.Snapshot(text);
  ASSERT_EQ(text.mode, pc::VideoMode::Text80x25);
  std::tm t{};
  t.tm_year = 126;
  t.tm_mday = 1;
  const desktop::ScreenshotResult first = desktop::SaveScreenshot(text, {}, dir / "shots", t);
  const desktop::ScreenshotResult second = desktop::SaveScreenshot(text, {}, dir / "shots", t);
  ASSERT_TRUE(first.saved) << first.error;
  ASSERT_TRUE(second.saved) << second.error;
  EXPECT_NE(first.path, second.path);
  EXPECT_EQ(PngSize(first.path), std::make_pair(640, 480));
  EXPECT_EQ(PngSize(second.path), std::make_pair(640, 480));

  std::ofstream(dir / "file") << "in the way";
  const desktop::ScreenshotResult failed = desktop::SaveScreenshot(text, {}, dir / "file", t);
  EXPECT_FALSE(failed.saved);
  EXPECT_NE(failed.error, "");
  EXPECT_FALSE(desktop::SaveScreenshot(text, {}, "", t).saved);
  fs::remove_all(dir);
}

}  // namespace
