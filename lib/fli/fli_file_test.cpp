// Reading an animation from disk: the header first, then no more than it promises, whatever the
// file is.
#include "lib/fli/fli_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "lib/fli/fli_test_files.h"
#include "tests/support/temp_folder.h"

namespace fli {
namespace {

namespace fs = std::filesystem;

class AnimationFile : public testing::Test {
 protected:
  void SetUp() override {
    small_ = test::File(FliMagic, 4, 2, 1, 7, {test::Frame({test::Chunk(ChunkType::Black, {})})});
  }
  ::test::TempFolder folder_{"fli-file"};
  const fs::path& dir_ = folder_.Path();
  test::Bytes small_;
};

TEST_F(AnimationFile, ReadsAFileAsItsHeaderGivesAndIgnoresWhatFollows) {
  test::Bytes longer = small_;
  longer.resize(longer.size() + 1000, 0xEE);
  test::WriteFile(dir_ / "a.fli", longer);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(ReadAnimationFile((dir_ / "a.fli").string(), bytes, error)) << error;
  EXPECT_EQ(bytes, small_);
}

// None of these is read past its header: /dev/zero has no magic number, the huge header's size
// is refused, a directory and a missing file are not read at all.
TEST_F(AnimationFile, RefusesWhatIsNoAnimationBeforeReadingIt) {
  test::Bytes huge = small_;
  huge[3] = 0x7F;  // 2 GiB
  test::WriteFile(dir_ / "huge.fli", huge);
  for (const fs::path& p : {fs::path("/dev/zero"), dir_ / "huge.fli", dir_, dir_ / "absent"}) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadAnimationFile(p.string(), bytes, error)) << p;
    EXPECT_NE(error.find(p.string()), std::string::npos) << error;
    EXPECT_LE(bytes.size(), size_t{HeaderBytes}) << p;
  }
}

// A pipe whose writer stays open after a whole animation: the read ends with the animation.
TEST_F(AnimationFile, APipeIsReadAsFarAsItsHeaderSaysWithoutWaitingForItsEnd) {
  const std::string pipe = (dir_ / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> done = false;
  std::thread writer([&] {
    std::FILE* f = std::fopen(pipe.c_str(), "wb");
    std::fwrite(small_.data(), 1, small_.size(), f);
    std::fflush(f);
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::fclose(f);
  });
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ReadAnimationFile(pipe, bytes, error)) << error;
  done = true;
  writer.join();
  EXPECT_EQ(bytes, small_);
}

}  // namespace
}  // namespace fli
