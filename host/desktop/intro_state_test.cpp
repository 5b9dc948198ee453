// The intro player's word back to the game: taken once, from the game's own file only.
#include "host/desktop/intro_state.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using desktop::WindowPlacement;

#ifndef _WIN32
TEST(IntroState, TheGameTakesWhatThePlayerToldItOnce) {
  desktop::IntroStateFile file;
  ASSERT_FALSE(file.Path().empty());
  EXPECT_TRUE(fs::exists(file.Path()));
  EXPECT_FALSE(file.Take());  // nothing told yet
  setenv(desktop::IntroStateVariable, file.Path().c_str(), 1);
  const WindowPlacement last{true, 10, 20, 800, 600, true};
  desktop::TellGameIntroEnded(last);
  EXPECT_EQ(file.Take(), last);
  EXPECT_FALSE(file.Take());  // taken
  unsetenv(desktop::IntroStateVariable);
  desktop::TellGameIntroEnded(last);  // told nobody
  EXPECT_FALSE(file.Take());
  fs::path other_path;
  {
    desktop::IntroStateFile other;  // a second game's: a file of its own, gone with it
    other_path = other.Path();
    EXPECT_NE(other_path, file.Path());
  }
  EXPECT_FALSE(fs::exists(other_path));
}

TEST(IntroState, ThePlayerMakesNoFileAndFollowsNoLink) {
  const fs::path dir =
      fs::temp_directory_path() / ("grunzel-intro-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "victim.txt") << "kept";
  fs::create_symlink(dir / "victim.txt", dir / "link.txt");
  for (const char* name : {"link.txt", "missing.txt"}) {
    setenv(desktop::IntroStateVariable, (dir / name).c_str(), 1);
    desktop::TellGameIntroEnded({true, 1, 2, 640, 480, false});
  }
  unsetenv(desktop::IntroStateVariable);
  std::ifstream victim(dir / "victim.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "kept");
  EXPECT_FALSE(fs::exists(dir / "missing.txt"));
  fs::remove_all(dir);
}
#endif

}  // namespace
