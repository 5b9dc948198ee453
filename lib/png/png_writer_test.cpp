// A picture is written whole or reported as not written.
#include "lib/png/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(PngWriter, WritesAPictureAndReportsAFullDiskOrAMissingFolder) {
  const test::TempFolder folder("png");
  const fs::path& dir = folder.Path();
  const std::vector<uint8_t> rgb(64 * 64 * 3, 0x80);
  std::string error;
  EXPECT_TRUE(png::WriteRgb((dir / "grey.png").string(), 64, 64, rgb.data(), error)) << error;
  // The PNG signature alone is 8 bytes, so a larger file holds more than that.
  EXPECT_GT(fs::file_size(dir / "grey.png"), 8u);
  // On Linux /dev/full can be opened, but writes to it fail as on a full disk, so this reaches the
  // error after encoding.
  EXPECT_FALSE(png::WriteRgb("/dev/full", 64, 64, rgb.data(), error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  // The folder "none" was not created, and the writer is expected not to create it.
  EXPECT_FALSE(png::WriteRgb((dir / "none" / "grey.png").string(), 64, 64, rgb.data()));
}

}  // namespace
