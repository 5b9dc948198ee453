// Screenshots: 640x480 in text mode too, a second one beside the first, a failure said as such.
#include "host/desktop/screenshot.h"

#include "host/desktop/screenshot_path.h"

#include <gtest/gtest.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  if (bytes.size() < 24) return {0, 0};
  auto u32 = [&](size_t at) {
    return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  return {u32(16), u32(20)};
}

TEST(Screenshot, TextScreensAre640x480AndNoneReplacesAnother) {
  const fs::path dir = fs::temp_directory_path() / ("grunzel-shot-" + std::to_string(getpid()));
  fs::remove_all(dir);
  pc::VideoMemory video;
  pc::VideoState text;
  video.Snapshot(text);
  ASSERT_EQ(text.mode, pc::VideoMode::Text80x25);
  std::tm t{};
  t.tm_year = 126;
  t.tm_mday = 1;
  const desktop::ScreenshotResult first = desktop::SaveScreenshot(text, {}, dir / "shots", t);
  const desktop::ScreenshotResult second = desktop::SaveScreenshot(text, {}, dir / "shots", t);
  ASSERT_TRUE(first.saved) << first.error;
  ASSERT_TRUE(second.saved) << second.error;
  EXPECT_NE(first.path, second.path);
  EXPECT_EQ(PngSize(first.path), std::make_pair(640, 480));
  EXPECT_EQ(PngSize(second.path), std::make_pair(640, 480));

  std::ofstream(dir / "file") << "in the way";
  const desktop::ScreenshotResult failed = desktop::SaveScreenshot(text, {}, dir / "file", t);
  EXPECT_FALSE(failed.saved);
  EXPECT_NE(failed.error, "");
  EXPECT_FALSE(desktop::SaveScreenshot(text, {}, "", t).saved);
  fs::remove_all(dir);
}

#ifndef _WIN32
// An empty folder of this test's own, with an empty folder "shots" in it.
fs::path NewFolder(const std::string& prefix) {
  const fs::path dir = fs::temp_directory_path() / (prefix + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  return dir;
}

pc::VideoState TextScreen() {
  pc::VideoMemory video;
  pc::VideoState text;
  video.Snapshot(text);
  return text;
}

// A moment on the given day of January 2026.
std::tm Day(int day) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mday = day;
  return t;
}

// Two games saving at once, each in a process of its own, in the same second: every "saved"
// is a file of its own.
TEST(Screenshot, TwoGamesSavingAtOnceNeverShareAFile) {
  constexpr int Games = 2, ShotsEach = 300;
  const fs::path dir = NewFolder("grunzel-race-");
  const pc::VideoState text = TextScreen();
  const std::tm t = Day(2);
  std::vector<pid_t> children;
  for (int g = 0; g < Games; ++g) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::ofstream saved(dir / ("saved-" + std::to_string(g) + ".txt"));
      for (int i = 0; i < ShotsEach; ++i) {
        const desktop::ScreenshotResult shot = desktop::SaveScreenshot(text, {}, dir / "shots", t);
        if (shot.saved) saved << shot.path.string() << "\n";
      }
      saved.close();
      _exit(saved ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> paths;
  size_t lines = 0;
  for (int g = 0; g < Games; ++g) {
    std::ifstream saved(dir / ("saved-" + std::to_string(g) + ".txt"));
    for (std::string line; std::getline(saved, line); ++lines) paths.insert(line);
  }
  EXPECT_EQ(lines, size_t{Games * ShotsEach});
  EXPECT_EQ(paths.size(), size_t{Games * ShotsEach});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shots"), {}), Games * ShotsEach);
  for (const std::string& path : paths) {
    ASSERT_EQ(PngSize(path), std::make_pair(640, 480)) << path;
  }
  fs::remove_all(dir);
}

TEST(Screenshot, ALinkAtTheNextNameIsPassedBy) {
  const fs::path dir = NewFolder("grunzel-link-");
  const pc::VideoState text = TextScreen();
  const std::tm t = Day(3);
  // A dangling link where the first name would go, and one to an existing file at the second.
  const fs::path first = desktop::ScreenshotPath(dir / "shots", desktop::ScreenshotStem(t), 1);
  const fs::path second = desktop::ScreenshotPath(dir / "shots", desktop::ScreenshotStem(t), 2);
  fs::create_symlink(dir / "planted.png", first);
  std::ofstream(dir / "victim.txt") << "kept";
  fs::create_symlink(dir / "victim.txt", second);
  const desktop::ScreenshotResult shot = desktop::SaveScreenshot(text, {}, dir / "shots", t);
  ASSERT_TRUE(shot.saved) << shot.error;
  EXPECT_EQ(shot.path, desktop::ScreenshotPath(dir / "shots", desktop::ScreenshotStem(t), 3));
  EXPECT_FALSE(fs::exists(dir / "planted.png"));
  EXPECT_TRUE(fs::is_symlink(first));
  std::ifstream victim(dir / "victim.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "kept");
  fs::remove_all(dir);
}
#endif

}  // namespace
