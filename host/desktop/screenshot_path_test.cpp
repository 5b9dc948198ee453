// Screenshot names: one a second by the clock, and a suffix for more in that second.
#include "host/desktop/screenshot_path.h"

#include <gtest/gtest.h>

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

  EXPECT_EQ(desktop::ScreenshotPath("/pix", stem, 1), fs::path("/pix") / (stem + ".png"));
  EXPECT_EQ(desktop::ScreenshotPath("/pix", stem, 2), fs::path("/pix") / (stem + "-2.png"));
  EXPECT_EQ(desktop::ScreenshotPath("/pix", stem, 300), fs::path("/pix") / (stem + "-300.png"));
}

}  // namespace
