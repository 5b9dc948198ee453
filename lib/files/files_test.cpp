// Reads that stop at their cap whatever the file is, and writes that report a short file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "lib/files/bounded_read.h"
#include "lib/files/whole_write.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_ / name; }
  test::TempFolder dir_{"files"};
};

TEST_F(Files, ReadBoundedTakesUpToItsCapAndRefusesMore) {
  std::ofstream(Path("four")) << "abcd";
  std::string bytes, error;
  EXPECT_TRUE(files::ReadBounded(Path("four"), 4, bytes, error)) << error;
  EXPECT_EQ(bytes, "abcd");
  EXPECT_FALSE(files::ReadBounded(Path("four"), 3, bytes, error));
  EXPECT_NE(error.find("larger than 3 bytes"), std::string::npos) << error;
  EXPECT_TRUE(bytes.empty());
}

// A device without end, a pipe, a directory and a missing file: each ends at once, each with
// one line naming the file.
TEST_F(Files, EndlessDevicesPipesDirectoriesAndMissingFilesEndWithOneLine) {
  std::string bytes, error;
  EXPECT_FALSE(files::ReadBounded("/dev/zero", 1 << 20, bytes, error));
  EXPECT_NE(error.find("/dev/zero"), std::string::npos);

  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(Path("pipe")) << "wait 10\n"; });
  EXPECT_TRUE(files::ReadBounded(Path("pipe"), 100, bytes, error)) << error;
  writer.join();
  EXPECT_EQ(bytes, "wait 10\n");

  EXPECT_FALSE(files::ReadBounded(dir_.Path().string(), 100, bytes, error));
  EXPECT_NE(error.find("directory"), std::string::npos) << error;
  EXPECT_FALSE(files::ReadBounded(Path("absent"), 100, bytes, error));
  EXPECT_NE(error.find(Path("absent")), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(Files, TheReaderTakesAHeaderBeforeTheRest) {
  std::ofstream(Path("file")) << "HEADbody";
  files::BoundedReader reader;
  std::string bytes, error;
  ASSERT_TRUE(reader.Open(Path("file"), error)) << error;
  ASSERT_TRUE(reader.Append(4, bytes, error));
  EXPECT_EQ(bytes, "HEAD");
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.Append(100, bytes, error));
  EXPECT_EQ(bytes, "HEADbody");
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(Files, WriteWholeReportsAFullDiskAndAMissingFolder) {
  std::string error;
  EXPECT_TRUE(files::WriteWhole(Path("ok"), "abc", 3, error)) << error;
  EXPECT_EQ(fs::file_size(Path("ok")), 3u);
  const std::string big(1 << 16, 'x');
  EXPECT_FALSE(files::WriteWhole("/dev/full", big.data(), big.size(), error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  EXPECT_FALSE(files::WriteWhole(Path("no/such/folder"), "abc", 3, error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

}  // namespace
