/*
 * Passes a window placement between two processes through a small temporary file. The game creates
 * the file and later takes its text; the player finds it through an environment variable and only
 * overwrites it. Failures on either side are silent, and the game then gets no placement.
 */
#include "host/desktop/intro_state.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "lib/files/whole_write.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace desktop {

namespace {

// Names tried before the game gives up following the intro.
constexpr int NameTries = 16;
// More than any placement's text.
constexpr size_t LargestStateBytes = 128;

}  // namespace

IntroStateFile::IntroStateFile() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::random_device random;
  for (int i = 0; i < NameTries; ++i) {
    const std::filesystem::path path =
        folder / ("grunzel-intro-" + std::to_string(random()) + ".txt");
    bool taken = false;
    std::string error;
    if (files::WriteNewWhole(path.string(), "", 0, taken, error)) {
      path_ = path;
      return;
    }
    // Only a name already in use is worth another try; any other failure would likely meet the
    // next name too, so the path stays empty.
    if (!taken) return;
  }
}

IntroStateFile::~IntroStateFile() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove(path_, ec);
}

std::optional<WindowPlacement> IntroStateFile::Take() {
  if (path_.empty()) return std::nullopt;
  std::string text;
  {
    std::ifstream in(path_, std::ios::binary);
    std::istreambuf_iterator<char> it(in), end;
    // Reading stops at 128 bytes, so an oversized file cannot fill memory.
    for (; it != end && text.size() < LargestStateBytes; ++it) text += *it;
  }
  if (text.empty()) return std::nullopt;
  // Opening with trunc empties the file, so the next Take finds nothing unless the player writes
  // again.
  std::ofstream(path_, std::ios::binary | std::ios::trunc);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return ParsePlacement(text);
}

void TellGameIntroEnded(const WindowPlacement& last) {
  const char* path = std::getenv(IntroStateVariable);
  if (!path || !*path) return;
#ifdef _WIN32
  const int fd = _open(path, _O_WRONLY | _O_TRUNC | _O_BINARY);
#else
  // Without O_CREAT a missing file makes the open fail, and O_NOFOLLOW refuses a link as the last
  // part of the path.
  const int fd = open(path, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
#endif
  if (fd < 0) return;
  const std::string text = FormatPlacement(last) + "\n";
#ifdef _WIN32
  (void)!_write(fd, text.data(), static_cast<unsigned>(text.size()));
  _close(fd);
#else
  (void)!write(fd, text.data(), text.size());
  close(fd);
#endif
}

}  // namespace desktop
