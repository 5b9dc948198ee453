// The settings and pictures folders for the environments users have.
#include "host/desktop/user_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

desktop::Environment Table(std::map<std::string, std::string> variables) {
  return [variables](const char* name) -> const char* {
    auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

#ifndef _WIN32
TEST(UserFolders, FollowTheDesktopVariablesElseTheHomeFolder) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* settings;
    const char* pictures;
  };
  for (const Case& c : {
           Case{{{"HOME", "/home/ann"}}, "/home/ann/.config/grunzel", "/home/ann/Pictures/Grunzel"},
           Case{{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_PICTURES_DIR", "/pix"}},
                "/cfg/grunzel",
                "/pix"},
           Case{{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_PICTURES_DIR", ""}},
                "/home/ann/.config/grunzel",
                "/home/ann/Pictures/Grunzel"},
           Case{{}, "", ""},
           Case{{{"HOME", "relative"}}, "", ""},
       }) {
    EXPECT_EQ(desktop::SettingsFolder(Table(c.env)).string(), c.settings);
    EXPECT_EQ(desktop::PicturesFolder(Table(c.env)).string(), c.pictures);
  }
}

TEST(UserFolders, SayWhyThereIsNone) {
  const char* settings = desktop::SettingsVariable;
  EXPECT_EQ(desktop::NoFolderReason(Table({}), settings),
            "neither XDG_CONFIG_HOME nor HOME is set");
  EXPECT_EQ(desktop::NoFolderReason(Table({{"HOME", "ann"}}), settings),
            "HOME is 'ann', not an absolute path, and XDG_CONFIG_HOME is not set");
  EXPECT_EQ(desktop::NoFolderReason(Table({{"HOME", "ann"}, {"XDG_PICTURES_DIR", "pix"}}),
                                    desktop::PicturesVariable),
            "XDG_PICTURES_DIR is 'pix', not an absolute path, and HOME is 'ann', not an absolute "
            "path");
}
#else
TEST(UserFolders, FollowAppDataAndTheUserProfile) {
  auto env =
      Table({{"APPDATA", "C:\\Users\\ann\\AppData\\Roaming"}, {"USERPROFILE", "C:\\Users\\ann"}});
  EXPECT_EQ(desktop::SettingsFolder(env).string(), "C:\\Users\\ann\\AppData\\Roaming\\Grunzel");
  EXPECT_EQ(desktop::PicturesFolder(env).string(), "C:\\Users\\ann\\Pictures\\Grunzel");
  EXPECT_EQ(desktop::SettingsFolder(Table({})).string(), "");
}
#endif

}  // namespace
