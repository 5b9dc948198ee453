#include "pc/console/console.h"

#include <algorithm>

#include "pc/dos/program_exit.h"

namespace pc {

namespace {
constexpr uint8_t CarriageReturn = 13, LineFeed = 10, BackspaceChar = 8, Bell = 7, Escape = 27;
constexpr uint8_t PitSquareWaveChannel2 = 0xB6;
constexpr uint8_t SpeakerGateBits = 0x03;
}  // namespace

Console::Console(VideoMemory& video, Keyboard& keyboard, Clock& clock, Ports& ports)
    : video_(video), keyboard_(keyboard), clock_(clock), ports_(ports) {}

void Console::PrepareTextMode() {
  auto lock = video_.Lock();
  if (video_.State().mode != VideoMode::Text80x25) video_.SetModeLocked(VideoMode::Text80x25);
}

void Console::TextColor(uint8_t colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0x70) | (colour & 0x8F));
}

void Console::TextBackground(uint8_t colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0x8F) | ((colour & 7) << 4));
}

void Console::GotoXY(int column, int row) {
  if (column < 1 || column > TextColumns || row < 1 || row > TextRows) return;
  auto lock = video_.Lock();
  video_.State().cursor_column = column - 1;
  video_.State().cursor_row = row - 1;
}

int Console::WhereX() {
  auto lock = video_.ReadLock();
  return video_.State().cursor_column + 1;
}

int Console::WhereY() {
  auto lock = video_.ReadLock();
  return video_.State().cursor_row + 1;
}

void Console::ClrScr() {
  auto lock = video_.Lock();
  VideoState& s = video_.State();
  s.text.fill(TextCell{' ', attribute_});
  s.cursor_column = 0;
  s.cursor_row = 0;
}

void Console::LineFeedLocked(VideoState& s) {
  if (s.cursor_row < TextRows - 1) {
    ++s.cursor_row;
    return;
  }
  std::copy(s.text.begin() + TextColumns, s.text.end(), s.text.begin());
  std::fill(s.text.end() - TextColumns, s.text.end(), TextCell{' ', attribute_});
}

void Console::PutGlyphLocked(VideoState& s, uint8_t ch) {
  s.Cell(s.cursor_column, s.cursor_row) = TextCell{ch, attribute_};
  if (++s.cursor_column == TextColumns) {
    s.cursor_column = 0;
    LineFeedLocked(s);
  }
}

void Console::BackOneLocked(VideoState& s) {
  if (s.cursor_column > 0) {
    --s.cursor_column;
  } else if (s.cursor_row > 0) {
    --s.cursor_row;
    s.cursor_column = TextColumns - 1;
  }
}

void Console::WriteLocked(VideoState& s, std::string_view text) {
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    switch (ch) {
      case CarriageReturn:
        s.cursor_column = 0;
        break;
      case LineFeed:
        LineFeedLocked(s);
        break;
      case BackspaceChar:
        if (s.cursor_column > 0) --s.cursor_column;
        break;
      case Bell:
        break;
      default:
        PutGlyphLocked(s, ch);
    }
  }
}

void Console::Write(std::string_view text) {
  CheckBreak();
  {
    auto lock = video_.Lock();
    WriteLocked(video_.State(), text);
  }
  if (transcript_) transcript_(text);
}

void Console::WriteLn(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Console::Echo(std::string_view text) {
  {
    auto lock = video_.Lock();
    for (char c : text) PutGlyphLocked(video_.State(), static_cast<uint8_t>(c));
  }
  if (transcript_) transcript_(text);
}

std::string Console::ReadLn() {
  // Cleared however the wait ends, a line read or the program stopped from outside.
  struct ReadingLine {
    std::atomic<bool>& flag;
    explicit ReadingLine(std::atomic<bool>& f) : flag(f) { flag = true; }
    ~ReadingLine() { flag = false; }
    ReadingLine(const ReadingLine&) = delete;
    ReadingLine& operator=(const ReadingLine&) = delete;
  } reading(reading_line_);
  std::string line;
  auto erase_last = [&] {
    line.pop_back();
    auto lock = video_.Lock();
    VideoState& s = video_.State();
    BackOneLocked(s);
    s.Cell(s.cursor_column, s.cursor_row) = TextCell{' ', attribute_};
  };
  for (;;) {
    const uint8_t ch = ReadKey();
    if (ch == 0) {
      ReadKey();  // the scan code of a key without a character: no editing function here
      continue;
    }
    if (ch == CarriageReturn) {
      WriteLn();
      return line;
    }
    if (ch == BackspaceChar) {
      if (!line.empty()) erase_last();
    } else if (ch == Escape) {
      while (!line.empty()) erase_last();
    } else if (ch >= LineInputLowestChar && line.size() < LineInputMaxChars) {
      line.push_back(static_cast<char>(ch));
      Echo(std::string_view(line).substr(line.size() - 1));
    }
  }
}

void Console::CheckBreak() {
  if (!keyboard_.TakeBreak()) return;
  keyboard_.ClearBuffer();
  pending_scan_code_ = -1;
  {
    auto lock = video_.Lock();
    WriteLocked(video_.State(), "^C\r\n");
  }
  if (transcript_) transcript_("^C\r\n");
  Terminate(BreakExitCode);
}

bool Console::KeyPressed() {
  CheckBreak();
  if (pending_scan_code_ >= 0 || !keyboard_.BufferEmpty()) return true;
  clock_.Yield();
  return false;
}

uint8_t Console::ReadKey() {
  CheckBreak();
  if (pending_scan_code_ >= 0) {
    const auto scan = static_cast<uint8_t>(pending_scan_code_);
    pending_scan_code_ = -1;
    return scan;
  }
  while (keyboard_.BufferEmpty()) {
    clock_.WaitForInput();
    CheckBreak();
  }
  const Keystroke k = keyboard_.PopKeystroke();
  if (k.character == 0) pending_scan_code_ = k.scan_code;
  return k.character;
}

void Console::Sound(uint16_t hz) {
  if (hz < SpeakerLowestHz) return;
  const uint32_t divisor = SpeakerDivisorDividend / hz;
  ports_.Out(PitControlPort, PitSquareWaveChannel2);
  ports_.Out(PitChannel2Port, static_cast<uint8_t>(divisor & 0xFF));
  ports_.Out(PitChannel2Port, static_cast<uint8_t>(divisor >> 8));
  ports_.Out(SpeakerGatePort, static_cast<uint8_t>(ports_.In(SpeakerGatePort) | SpeakerGateBits));
}

void Console::NoSound() {
  ports_.Out(SpeakerGatePort, static_cast<uint8_t>(ports_.In(SpeakerGatePort) & ~SpeakerGateBits));
}

void Console::SetCursorType(uint8_t start_line, uint8_t end_line) {
  auto lock = video_.Lock();
  video_.State().cursor_start = start_line;
  video_.State().cursor_end = end_line;
}

}  // namespace pc
