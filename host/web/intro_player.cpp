#include "host/web/intro_player.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/events/exit_codes.h"
#include "host/web/browser.h"
#include "lib/fli/fli_decoder.h"
#include "lib/fli/fli_format.h"

namespace webhost {

namespace {
constexpr int ExitPlayed = host::exit_codes::Ended;
constexpr int ExitFailed = host::exit_codes::Failed;
constexpr int NotStarted = -1;
constexpr const char* PlayerName = "aaplay";
constexpr double UsPerMs = 1000.0;

bool IsThePlayer(const std::string& program) {
  const size_t slash = program.find_last_of('/');
  return program.substr(slash == std::string::npos ? 0 : slash + 1) == PlayerName;
}
}  // namespace

int IntroPlayer::Run(const std::string& program, const std::string& argument) {
  if (!IsThePlayer(program)) return NotStarted;
  if (show_nothing_) return ExitPlayed;
  skip_ = false;
  playing_ = true;
  IntroShowing(true);
  int code = ExitFailed;
  try {
    code = Play(argument);
  } catch (...) {
    playing_ = false;
    IntroShowing(false);
    throw;
  }
  playing_ = false;
  IntroShowing(false);
  return code;
}

int IntroPlayer::Play(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof()) bytes.clear();
  if (bytes.empty() || bytes.size() > fli::MaxFileBytes) {
    std::fprintf(stderr, "aaplay: cannot read %s\n", path.c_str());
    IntroFailed("could not be read");
    return ExitFailed;
  }
  try {
    fli::Decoder decoder(bytes);
    const fli::FileInfo info = decoder.Info();
    double due_ms = PageNowMs();
    rgba_.clear();  // the canvas shows another picture: the first frame is drawn whole
    // One pass: the ring frame only leads back to the start.
    while (!skip_ && decoder.FramesDecoded() < info.frame_count && decoder.DecodeNext()) {
      const fli::Image& frame = decoder.Current();
      // Only the rows that differ from the frame before are drawn again.
      const bool same_size = rgba_.size() == frame.pixels.size() * 4;
      rgba_.resize(frame.pixels.size() * 4);
      pc::RowBands changed;
      for (int y = 0; y < frame.height; ++y) {
        const size_t row = size_t(y) * size_t(frame.width);
        bool differs = !same_size;
        for (size_t i = row; i < row + size_t(frame.width); ++i) {
          const fli::Rgb8 c = frame.palette[frame.pixels[i]];
          const uint8_t rgba[4] = {c.r, c.g, c.b, 255};
          differs = differs || std::memcmp(&rgba_[i * 4], rgba, sizeof rgba) != 0;
          std::memcpy(&rgba_[i * 4], rgba, sizeof rgba);
        }
        if (differs) changed.Add(y, y + 1);
      }
      ShowPicture(rgba_.data(), frame.width, frame.height, changed);
      due_ms += info.frame_delay_us / UsPerMs;
      while (!skip_ && PageNowMs() < due_ms) {
        between_frames_();
        Sleep(due_ms - PageNowMs(), true);
      }
    }
  } catch (const fli::DecodeError& e) {
    std::fprintf(stderr, "aaplay: %s: %s\n", path.c_str(), e.what());
    IntroFailed("is damaged");
    return ExitFailed;
  }
  return ExitPlayed;
}

}  // namespace webhost
