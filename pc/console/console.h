// The text console of the runtime library: colours, cursor positioning, text output straight
// into the 80x25 text screen, line input with echo, the key-pending test and key read over the
// BIOS keyboard buffer, the Ctrl+Break check, the millisecond delay and the speaker tone.
//
// References:
// - IBM PC/AT Technical Reference, BIOS listing: keyboard service (interrupt 16h), video
//   service (interrupt 10h, function 01h cursor type) and the keyboard buffer
// - the ASCII table of control codes (08h backspace, 0Dh carriage return, 1Bh escape)
// - Intel 8254 programmable interval timer data sheet, mode 3 (the speaker tone's divisor)
//
// Positions are (column, row) from 1. Foreground colours are 0..15, +128 for blink; background
// colours 0..7. Text is code page 437 bytes. A key without a character reads as 0 followed by
// its scan code. The line input edits with Backspace (the last character), Esc (the whole line)
// and Enter (ends it) and keeps no other control code (below 32). Ctrl+Break writes "^C" and ends
// the program with exit code 255 at the next key read or text output.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pc/clock/clock.h"
#include "pc/keyboard/keyboard.h"
#include "pc/ports/ports.h"
#include "pc/video/video_memory.h"

namespace pc {

inline constexpr uint8_t BlinkAttribute = 0x80;
inline constexpr size_t LineInputMaxChars = 126;
// Codes below this are control codes: the line input keeps none of them, so a name never holds
// a line feed that would split it on the screen, or a bell.
inline constexpr uint8_t LineInputLowestChar = 32;
inline constexpr int BreakExitCode = 255;
// The speaker tone's timer divisor is this count divided by the frequency; 18 Hz and below
// would overflow the 16-bit divisor and change nothing.
inline constexpr uint32_t SpeakerDivisorDividend = 1193181;
inline constexpr uint16_t SpeakerLowestHz = 19;

class Console {
 public:
  Console(VideoMemory& video, Keyboard& keyboard, Clock& clock, Ports& ports);

  // Start-up: outside a text mode, switch to 80x25 colour text mode.
  void PrepareTextMode();

  void TextColor(uint8_t colour);
  void TextBackground(uint8_t colour);
  void GotoXY(int column, int row);
  int WhereX();
  int WhereY();
  void ClrScr();
  void Write(std::string_view text);
  void WriteLn(std::string_view text = {});
  std::string ReadLn();
  // Whether the program waits in ReadLn for a line: a host without a keyboard (a touch screen)
  // brings up one of its own then.
  bool ReadingLine() const { return reading_line_.load(std::memory_order_relaxed); }

  bool KeyPressed();
  uint8_t ReadKey();

  void Delay(uint32_t ms) { clock_.DelayMs(ms); }
  void Sound(uint16_t hz);
  void NoSound();

  // BIOS video service 10h, function 01h: the cursor's start and end scan line.
  void SetCursorType(uint8_t start_line, uint8_t end_line);

  // Everything the console writes, as it writes it (standard output of the program).
  void SetTranscript(std::function<void(std::string_view)> transcript) {
    transcript_ = std::move(transcript);
  }

 private:
  void CheckBreak();
  void PutGlyphLocked(VideoState& s, uint8_t ch);
  void LineFeedLocked(VideoState& s);
  void BackOneLocked(VideoState& s);
  void WriteLocked(VideoState& s, std::string_view text);
  void Echo(std::string_view text);

  VideoMemory& video_;
  Keyboard& keyboard_;
  Clock& clock_;
  Ports& ports_;
  uint8_t attribute_ = 0x07;
  int pending_scan_code_ = -1;  // second half of a key without a character
  std::function<void(std::string_view)> transcript_;
  std::atomic<bool> reading_line_{false};
};

}  // namespace pc
