// The animation player the game runs at the start of every cycle.
//   aaplay FILE               plays FILE once at its speed in a window
//   aaplay --frames DIR FILE  writes every frame as DIR/0001.png, DIR/0002.png, ... and plays
//   nothing
// Exit code 0 after playing (or ending early), 1 with one line on standard error when the file is
// missing, unreadable or malformed, no window can be opened, or a frame could not be written
// whole (a full disk, a folder that cannot be written).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/aaplay/frame_png.h"
#include "host/aaplay/player_window.h"
#include "host/events/exit_codes.h"
#include "lib/fli/fli_decoder.h"
#include "lib/fli/fli_file.h"

namespace {

constexpr int ExitPlayed = host::exit_codes::Ended;
constexpr int ExitFailed = host::exit_codes::Failed;

constexpr const char* Synopsis = "aaplay [--frames DIR] FILE";

void PrintHelp() {
  std::printf(
      "Usage: %s\n"
      "\n"
      "Plays the FLI or FLC animation FILE once, at its own speed, in a window.\n"
      "Esc, Enter, Space or a click ends it early.\n"
      "\n"
      "Options:\n"
      "  --frames DIR  write every frame as DIR/0001.png, DIR/0002.png, ... instead of playing\n"
      "  --help        print this help and exit\n"
      "  --version     print the version and exit\n"
      "\n"
      "Exit status: %d after playing (or ending early), %d with one line on standard error when\n"
      "the file is missing, unreadable or malformed, no window can be opened, or a frame could\n"
      "not be written whole.\n",
      Synopsis, ExitPlayed, ExitFailed);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "aaplay: %s\n", message.c_str());
  return ExitFailed;
}

// The next frame of a single pass: the ring frame only leads back to the start, so it is left out.
const fli::Image* NextFrame(fli::Decoder& decoder) {
  if (decoder.FramesDecoded() >= decoder.Info().frame_count || !decoder.DecodeNext())
    return nullptr;
  return &decoder.Current();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    PrintHelp();
    return ExitPlayed;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("aaplay %s\n", GRUNZEL_VERSION);
    return ExitPlayed;
  }
  std::optional<std::string> frames_dir;
  if (args.size() == 3 && args[0] == "--frames") {
    frames_dir = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 1) return Fail(std::string("usage: ") + Synopsis);
  if (frames_dir && frames_dir->empty()) return Fail("--frames needs a folder");
  const std::string& path = args[0];

  std::vector<uint8_t> bytes;
  std::string error;
  if (!fli::ReadAnimationFile(path, bytes, error)) return Fail(error);

  // A first pass checks the whole file, so that a bad one is reported before any window opens;
  // frames are then decoded again one at a time as they are shown or written, which keeps the
  // memory to one frame however long the animation.
  fli::FileInfo info;
  try {
    fli::Decoder check(bytes);
    info = check.Info();
    while (NextFrame(check)) {
    }
  } catch (const fli::DecodeError& e) {
    return Fail(path + ": " + e.what());
  }
  fli::Decoder decoder(bytes);

  if (frames_dir) {
    try {
      std::filesystem::create_directories(*frames_dir);
      while (const fli::Image* frame = NextFrame(decoder)) {
        int number = decoder.FramesDecoded();
        aaplay::WritePng(
            std::filesystem::path(*frames_dir) / aaplay::FrameFileName(number, info.frame_count),
            *frame);
      }
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
    return ExitPlayed;
  }

  auto next = [&decoder] { return NextFrame(decoder); };
  if (!aaplay::PlayInWindow(info.width, info.height, next, info.frame_delay_us, error)) {
    return Fail("cannot open a window: " + error);
  }
  return ExitPlayed;
}
