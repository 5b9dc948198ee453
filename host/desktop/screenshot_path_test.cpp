// Screenshot names: one a second by the clock, and a suffix instead of overwriting.
#include "host/desktop/screenshot_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotPath, NamesTheMomentAndNeverAnExistingFile) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 24;
  t.tm_hour = 5;
  t.tm_min = 7;
  t.tm_sec = 9;
  const std::string stem = desktop::ScreenshotStem(t);
  EXPECT_EQ(stem, "grunzel-2026-12-24-050709");

  const fs::path dir = fs::temp_directory_path() / ("grunzel-shots-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_EQ(desktop::FreeScreenshotPath(dir, stem), dir / (stem + ".png"));
  std::ofstream(dir / (stem + ".png")) << "first";
  EXPECT_EQ(desktop::FreeScreenshotPath(dir, stem), dir / (stem + "-2.png"));
  std::ofstream(dir / (stem + "-2.png")) << "second";
  EXPECT_EQ(desktop::FreeScreenshotPath(dir, stem), dir / (stem + "-3.png"));
  fs::remove_all(dir);
}

}  // namespace
