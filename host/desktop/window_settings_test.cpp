// The settings file: what a good file brings back, and the defaults with one warning line for
// every file that cannot be taken.
#include "host/desktop/window_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using desktop::ReadSettings;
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
  static bool OneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == std::string::npos;
  }
  fs::path dir_;
};

TEST_F(SettingsFile, RoundTripKeepsPositionSizeAndFullscreen) {
  const fs::path file = dir_ / "grunzel" / desktop::SettingsFileName;  // its folder is made
  for (const WindowSettings& settings : {
           WindowSettings{{true, 322, 280, 1280, 960, true}},
           WindowSettings{{false, 0, 0, 800, 600, false}},
       }) {
    std::string error, warning;
    ASSERT_TRUE(WriteSettings(file, settings, error)) << error;
    EXPECT_EQ(ReadSettings(file, warning), settings);
    EXPECT_EQ(warning, "");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "grunzel"), {}), 1);  // nothing left over
}

TEST_F(SettingsFile, UnknownKeysCommentsAndWindowsLineEndsAreTaken) {
  const fs::path file = dir_ / "settings.txt";
  Write(file, "# mine\r\nvolume=7\r\n\r\nwindow=10,20,640,480\r\n");
  std::string warning;
  EXPECT_EQ(ReadSettings(file, warning), (WindowSettings{{true, 10, 20, 640, 480, false}}));
  EXPECT_EQ(warning, "");
}

TEST_F(SettingsFile, BadFilesGiveTheDefaultsAndOneWarningLine) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
  };
  for (const Case& c : {
           Case{"missing", nullptr},
           Case{"empty", ""},
           Case{"comments only", "# nothing\n"},
           Case{"garbage",
                "\x7f"
                "ELF\x01\x02\x03\n\xff\xfe"},
           Case{"no equals sign", "window 10,20,640,480\n"},
           Case{"bad placement", "window=10,20,640\n"},
           Case{"tiny window", "window=10,20,3,3\n"},
           Case{"too large", nullptr},
       }) {
    const fs::path file = dir_ / (std::string(c.name) + ".txt");
    if (c.text) Write(file, c.text);
    if (std::string(c.name) == "too large") Write(file, std::string(100000, '#'));
    std::string warning;
    EXPECT_EQ(ReadSettings(file, warning), WindowSettings{}) << c.name;
    EXPECT_TRUE(OneLine(warning)) << c.name << ": " << warning;
  }
  std::string warning;
  EXPECT_EQ(ReadSettings(dir_, warning), WindowSettings{}) << "a folder";
  EXPECT_TRUE(OneLine(warning)) << warning;
}

TEST_F(SettingsFile, AnUnwritableFolderFailsWithOneLineAndKeepsTheOldFile) {
  fs::path file = dir_ / "settings.txt";
  std::string error, warning;
  ASSERT_TRUE(WriteSettings(file, {{true, 1, 2, 640, 480, false}}, error)) << error;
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
  EXPECT_FALSE(WriteSettings(file, {{true, 9, 9, 800, 600, true}}, error));
  EXPECT_TRUE(OneLine(error)) << error;
  EXPECT_EQ(ReadSettings(dir_ / "settings.txt", warning),
            (WindowSettings{{true, 1, 2, 640, 480, false}}));
}

TEST_F(SettingsFile, AFolderInTheWayFailsWithOneLine) {
  // A file where the settings folder should be: no folder can be made, whoever runs this.
  Write(dir_ / "grunzel", "not a folder");
  std::string error, warning;
  EXPECT_FALSE(WriteSettings(dir_ / "grunzel" / "settings.txt", {}, error));
  EXPECT_TRUE(OneLine(error)) << error;
  EXPECT_EQ(ReadSettings(dir_ / "grunzel" / "settings.txt", warning), WindowSettings{});
  EXPECT_TRUE(OneLine(warning)) << warning;
}

}  // namespace
