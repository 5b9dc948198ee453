// The player program as the game runs it: frame output, its errors, and its end without a
// display or after playing on SDL's window-less video driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/aaplay/frame_png.h"
#include "lib/fli/fli_encoder.h"
#include "lib/fli/fli_test_files.h"

namespace {

namespace fs = std::filesystem;
using fli::test::RunProgram;

class Aaplay : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("grunzel-aaplay-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // Three frames at one tick each: plays in a few hundredths of a second.
    std::vector<fli::SourceFrame> frames(3);
    for (size_t i = 0; i < frames.size(); ++i) {
      frames[i].pixels.assign(fli::FliWidth * fli::FliHeight, static_cast<uint8_t>(i));
      frames[i].palette[i] = {63, 0, 0};
    }
    small_ = dir_ / "small.fli";
    fli::test::WriteFile(small_, fli::EncodeFli(frames, 1));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs aaplay; its exit status, and its standard error in `error`.
  int Run(std::vector<std::string> args, const std::vector<std::string>* env = nullptr) {
    args.insert(args.begin(), GRUNZEL_AAPLAY);
    fs::path err = dir_ / "stderr.txt";
    int rc = RunProgram(args, env, &err);
    std::ifstream in(err);
    error.assign(std::istreambuf_iterator<char>(in), {});
    return rc;
  }
  bool OneLine() const { return !error.empty() && error.find('\n') == error.size() - 1; }

  fs::path dir_, small_;
  std::string error;
};

TEST_F(Aaplay, WritesEveryFrameAsA320x200Png) {
  ASSERT_EQ(Run({"--frames", (dir_ / "out").string(), small_.string()}), 0) << error;
  for (const char* name : {"0001.png", "0002.png", "0003.png"}) {
    auto png = fli::test::ReadFile(dir_ / "out" / name);
    ASSERT_GT(png.size(), 24u) << name;
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ((png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19]), 320);
    EXPECT_EQ((png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23]), 200);
  }
  EXPECT_FALSE(fs::exists(dir_ / "out" / "0004.png"));  // the ring frame is not a frame of its own
}

TEST_F(Aaplay, MissingOrMalformedFilesEndWithCodeOneAndOneLine) {
  EXPECT_EQ(Run({(dir_ / "absent.fli").string()}), 1);
  EXPECT_TRUE(OneLine()) << error;
  auto bytes = fli::test::ReadFile(small_);
  bytes.resize(bytes.size() / 2);
  fli::test::WriteFile(dir_ / "half.fli", bytes);
  EXPECT_EQ(Run({(dir_ / "half.fli").string()}), 1);
  EXPECT_TRUE(OneLine()) << error;
  EXPECT_EQ(Run({dir_.string()}), 1);
  EXPECT_TRUE(OneLine()) << error;
  EXPECT_EQ(Run({}), 1);
  EXPECT_TRUE(OneLine()) << error;
}

// A frame that cannot be written whole (here its file leads to a full device) ends the run
// with code 1 and one line naming it; an empty folder name is a usage error, not a window.
TEST_F(Aaplay, AFrameNotWrittenWholeOrNoFolderEndsWithCodeOneAndOneLine) {
  fs::create_directories(dir_ / "out");
  fs::create_symlink("/dev/full", dir_ / "out" / "0002.png");
  EXPECT_EQ(Run({"--frames", (dir_ / "out").string(), small_.string()}), 1);
  EXPECT_TRUE(OneLine()) << error;
  EXPECT_NE(error.find("0002.png"), std::string::npos) << error;

  std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "DISPLAY=:31999"};
  EXPECT_EQ(Run({"--frames", "", small_.string()}, &env), 1);
  EXPECT_TRUE(OneLine()) << error;
  EXPECT_NE(error.find("--frames"), std::string::npos) << error;
}

// An endless device is refused after its header, not read until memory runs out.
TEST_F(Aaplay, AnEndlessDeviceEndsWithCodeOneAtOnce) {
  EXPECT_EQ(Run({"--frames", (dir_ / "out").string(), "/dev/zero"}), 1);
  EXPECT_TRUE(OneLine()) << error;
}

TEST_F(Aaplay, WithoutADisplayEndsWithCodeOneAndOneLine) {
  std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "DISPLAY=:31999"};
  EXPECT_EQ(Run({small_.string()}, &env), 1);
  EXPECT_TRUE(OneLine()) << error;
}

TEST_F(Aaplay, PlaysToTheEndAndExitsZero) {
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy"};
  EXPECT_EQ(Run({small_.string()}, &env), 0) << error;
}

TEST(FrameFileName, HasLeadingZerosAndGrowsForLongFilms) {
  EXPECT_EQ(aaplay::FrameFileName(1, 200), "0001.png");
  EXPECT_EQ(aaplay::FrameFileName(123, 9999), "0123.png");
  EXPECT_EQ(aaplay::FrameFileName(7, 10000), "00007.png");
}

}  // namespace
