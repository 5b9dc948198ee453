// The settings file: what a good file brings back, and the defaults with one warning line for
// every file that cannot be taken.
#include "host/desktop/window_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using desktop::ReadSettings;
using desktop::WindowPlacement;
using desktop::WindowSettings;
using desktop::WriteSettings;

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("grunzel-settings-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool OneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == std::string::npos;
  }
  fs::path dir_;
};

TEST_F(SettingsFile, RoundTripKeepsPositionSizeAndFullscreen) {
  const fs::path file = dir_ / "grunzel" / desktop::SettingsFileName;  // its folder is made
  for (const WindowPlacement& window : {
           WindowPlacement{true, 322, 280, 1280, 960, true},
           WindowPlacement{false, 0, 0, 800, 600, false},
       }) {
    std::string error, warning;
    ASSERT_TRUE(WriteSettings(file, ReadSettings(file, warning), window, error)) << error;
    EXPECT_EQ(ReadSettings(file, warning).window, window);
    EXPECT_EQ(warning, "");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "grunzel"), {}), 1);  // nothing left over
}

TEST_F(SettingsFile, AFirstStartSaysNothing) {
  std::string warning = "stale";
  const WindowSettings read = ReadSettings(dir_ / "grunzel" / "settings.txt", warning);
  EXPECT_EQ(warning, "");
  EXPECT_FALSE(read.window);
  EXPECT_TRUE(read.writable);
}

TEST_F(SettingsFile, ARewriteKeepsEveryLineItDidNotChange) {
  struct Case {
    const char* what;
    std::string before, after;  // the window written is 1,2,640,480
  };
  for (const Case& c : {
           Case{"comments, unknown keys, Windows line ends, order",
                "# mine\r\nvolume=7\r\n\r\nwindow=10,20,640,480\r\nzoom=yes",
                "# mine\r\nvolume=7\r\n\r\nwindow=1,2,640,480\r\nzoom=yes"},
           Case{"a byte-order mark", "\xEF\xBB\xBFwindow=10,20,640,480\n# after\n",
                "\xEF\xBB\xBFwindow=1,2,640,480\n# after\n"},
           Case{"no window line yet", "volume=7", "volume=7\nwindow=1,2,640,480\n"},
           Case{"a bad window line", "# a\nwindow=0,0,16385,480\n", "# a\nwindow=1,2,640,480\n"},
           Case{"a line that is no setting", "junk\n", "junk\nwindow=1,2,640,480\n"},
       }) {
    const fs::path file = dir_ / "settings.txt";
    Write(file, c.before);
    std::string warning, error;
    const WindowSettings read = ReadSettings(file, warning);
    ASSERT_TRUE(WriteSettings(file, read, {true, 1, 2, 640, 480, false}, error)) << error;
    EXPECT_EQ(Read(file), c.after) << c.what;
  }
}

TEST_F(SettingsFile, UnknownKeysCommentsAByteOrderMarkAndWindowsLineEndsAreTaken) {
  const fs::path file = dir_ / "settings.txt";
  for (const char* text : {"# mine\r\nvolume=7\r\n\r\nwindow=10,20,640,480\r\n",
                           "\xEF\xBB\xBFwindow=10,20,640,480\r\n"}) {
    Write(file, text);
    std::string warning;
    EXPECT_EQ(ReadSettings(file, warning).window, (WindowPlacement{true, 10, 20, 640, 480, false}));
    EXPECT_EQ(warning, "") << text;
  }
}

#ifndef _WIN32
TEST_F(SettingsFile, ALinkIsWrittenThroughToItsTargetWhichKeepsItsMode) {
  // A settings file kept in a dotfiles folder, linked from the settings folder, read-only.
  fs::create_directories(dir_ / "dotfiles");
  fs::create_directories(dir_ / "config");
  const fs::path target = dir_ / "dotfiles" / "grunzel.txt";
  const fs::path link = dir_ / "config" / "settings.txt";
  Write(target, "# kept\nwindow=10,20,640,480\n");
  ::chmod(target.c_str(), 0444);
  fs::create_symlink("../dotfiles/grunzel.txt", link);
  std::string warning, error;
  ASSERT_TRUE(
      WriteSettings(link, ReadSettings(link, warning), {true, 5, 6, 800, 600, false}, error))
      << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "# kept\nwindow=5,6,800,600\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "dotfiles"), {}), 1);
  // A dangling link: its target is made.
  fs::remove(target);
  ASSERT_TRUE(
      WriteSettings(link, ReadSettings(link, warning), {true, 5, 6, 800, 600, false}, error))
      << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target).find("window=5,6,800,600\n") != std::string::npos, true);
}
#endif

TEST_F(SettingsFile, AFileThatCannotBeReadIsNeverOverwritten) {
  // Mode 000 stops everyone but the superuser; a folder in the file's place stops everyone.
  const fs::path locked = dir_ / "locked.txt";
  Write(locked, "window=10,20,640,480\n");
  ::chmod(locked.c_str(), 0);
  const fs::path folder = dir_ / "folder.txt";
  fs::create_directories(folder / "inside");
  const fs::path large = dir_ / "large.txt";
  Write(large, std::string(100000, '#'));
  for (const fs::path& file : {locked, folder, large}) {
    std::string warning, error;
    const WindowSettings read = ReadSettings(file, warning);
    if (file == locked && geteuid() == 0) continue;  // the superuser reads it
    EXPECT_FALSE(read.writable) << file;
    EXPECT_TRUE(OneLine(warning)) << warning;
    EXPECT_TRUE(WriteSettings(file, read, {true, 1, 2, 640, 480, false}, error)) << error;
  }
  ::chmod(locked.c_str(), 0644);
  EXPECT_EQ(Read(locked), "window=10,20,640,480\n");
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  EXPECT_EQ(Read(large), std::string(100000, '#'));
}

TEST_F(SettingsFile, BadFilesGiveTheDefaultsAndOneWarningLine) {
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case& c : {
           Case{"garbage",
                "\x7f"
                "ELF\x01\x02\x03\n\xff\xfe"},
           Case{"no equals sign", "window 10,20,640,480\n"},
           Case{"bad placement", "window=10,20,640\n"},
           Case{"tiny window", "window=10,20,3,3\n"},
           Case{"a side SDL refuses", "window=0,0,16385,480\n"},
           Case{"a sum past INT_MAX", "window=100,2147483640,640,480\n"},
       }) {
    const fs::path file = dir_ / (std::string(c.name) + ".txt");
    Write(file, c.text);
    std::string warning;
    EXPECT_FALSE(ReadSettings(file, warning).window) << c.name;
    EXPECT_TRUE(OneLine(warning)) << c.name << ": " << warning;
  }
  for (const char* quiet : {"", "# nothing\n", "\xEF\xBB\xBF"}) {
    Write(dir_ / "quiet.txt", quiet);
    std::string warning;
    EXPECT_FALSE(ReadSettings(dir_ / "quiet.txt", warning).window);
    EXPECT_EQ(warning, "") << quiet;
  }
}

TEST_F(SettingsFile, AnUnwritableFolderFailsWithOneLineAndKeepsTheOldFile) {
  fs::path file = dir_ / "settings.txt";
  std::string error, warning;
  ASSERT_TRUE(WriteSettings(file, {}, {true, 1, 2, 640, 480, false}, error)) << error;
  if (geteuid() != 0) {
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  } else {
#ifdef __linux__
    file = "/proc/grunzel/settings.txt";  // not even the superuser writes here
#else
    GTEST_SKIP() << "the superuser writes into any folder";
#endif
  }
  EXPECT_FALSE(WriteSettings(file, {}, {true, 9, 9, 800, 600, true}, error));
  EXPECT_TRUE(OneLine(error)) << error;
  EXPECT_EQ(ReadSettings(dir_ / "settings.txt", warning).window,
            (WindowPlacement{true, 1, 2, 640, 480, false}));
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeSaysWhy) {
  // A file where the settings folder should be: no folder can be made, whoever runs this.
  Write(dir_ / "grunzel", "not a folder");
  std::string error, warning;
  const fs::path file = dir_ / "grunzel" / "sub" / "settings.txt";
  EXPECT_FALSE(WriteSettings(file, ReadSettings(file, warning), {}, error));
  EXPECT_TRUE(OneLine(error)) << error;
  EXPECT_NE(error.find("cannot make the settings folder"), std::string::npos) << error;
  EXPECT_EQ(error.find(".new"), std::string::npos) << error;
  if (geteuid() != 0) {
    // A read-only home: the folder's own reason, not the partial file's.
    fs::create_directories(dir_ / "home");
    fs::permissions(dir_ / "home", fs::perms::owner_write, fs::perm_options::remove);
    const fs::path in_home = dir_ / "home" / ".config" / "grunzel" / "settings.txt";
    EXPECT_FALSE(WriteSettings(in_home, ReadSettings(in_home, warning), {}, error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  }
}

}  // namespace
