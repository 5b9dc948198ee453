// libFuzzer target for the console's line input: a random stream of keystrokes, keys without
// a character, key events at port 60h and Ctrl+Break, fed while the console waits for keys.
// Every line read holds at most 126 characters and no control code (below 32, so no line end),
// the cursor stays on the screen, and Ctrl+Break ends the program only as exit code 255.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pc/audio/sound_bus.h"
#include "pc/clock/manual_clock.h"
#include "pc/console/console.h"
#include "pc/dos/program_exit.h"
#include "pc/fm/fm_chip.h"
#include "pc/keyboard/keyboard.h"
#include "pc/ports/ports.h"
#include "pc/speaker/speaker.h"
#include "pc/video/video_memory.h"

namespace {

constexpr uint8_t CarriageReturn = 13;
constexpr int LinesAtMost = 64;

// Turns the fuzz input into the world outside the program: two bytes per event.
class KeyFeed {
 public:
  KeyFeed(const uint8_t* data, size_t size, pc::Keyboard& keyboard)
      : data_(data), size_(size), keyboard_(keyboard) {}

  bool Exhausted() const { return at_ + 1 >= size_; }

  // One event per yield; once the input is used up, Enter ends the line being read.
  void OnYield() {
    if (Exhausted()) {
      keyboard_.PushKeystroke({CarriageReturn, 0x1C});
      return;
    }
    const uint8_t kind = data_[at_], value = data_[at_ + 1];
    at_ += 2;
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
        keyboard_.PushKeystroke({value, static_cast<uint8_t>(kind >> 1)});
        break;
      case 3:
        keyboard_.PushKeystroke({0, value});  // a key without a character
        break;
      case 4:
        keyboard_.KeyEvent(value & 0x7F, kind & 0x10, value & 0x80);
        break;
      case 5:
        keyboard_.ClearBuffer();
        break;
      case 6:
        if (value == 0xBB) keyboard_.Break();
        break;
      default:
        break;  // nothing happens during this poll
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  pc::Keyboard& keyboard_;
};

void CheckCursor(pc::VideoMemory& video) {
  auto lock = video.Lock();
  const pc::VideoState& s = video.State();
  if (s.cursor_column < 0 || s.cursor_column >= pc::TextColumns || s.cursor_row < 0 ||
      s.cursor_row >= pc::TextRows) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::ManualClock clock;
  pc::SoundBus bus;
  pc::VideoMemory video;
  pc::Keyboard keyboard;
  pc::FmChip fm{clock, bus};
  pc::Speaker speaker{clock, bus};
  pc::Ports ports{fm, speaker};
  pc::Console console{video, keyboard, clock, ports};
  KeyFeed feed(data, size, keyboard);
  clock.SetYieldHook([&feed] { feed.OnYield(); });
  {
    auto lock = video.Lock();
    video.SetModeLocked(pc::VideoMode::Text80x25);
  }
  // Start where the input says, so lines wrap and scroll from every column and row.
  if (size >= 2) console.GotoXY(1 + data[0] % pc::TextColumns, 1 + data[1] % pc::TextRows);
  try {
    for (int i = 0; i < LinesAtMost && !feed.Exhausted(); ++i) {
      const std::string line = console.ReadLn();
      if (line.size() > pc::LineInputMaxChars) std::abort();
      for (char c : line) {
        if (static_cast<uint8_t>(c) < pc::LineInputLowestChar) std::abort();
      }
      CheckCursor(video);
      console.Write(line);  // as the game shows a name again
      CheckCursor(video);
    }
  } catch (const pc::ProgramExit& exit) {
    if (exit.code != pc::BreakExitCode) std::abort();
  }
  return 0;
}
