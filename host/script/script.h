// The script language of grunzel-sim and of the real host's test input (docs/sim.md): one
// command a line, times in milliseconds of machine
// time. Parsing turns a script into a flat list of steps: actions that happen at once, waits
// of a fixed length, and waits for a condition with a timeout.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/input/keyboard.h"
#include "host/events/pad_buttons.h"
#include "pc/keyboard/bios_keystrokes.h"

namespace script {

inline constexpr int64_t DefaultWaitTimeoutMs = 600000;
// A tap's hold: the game's (game/input/keyboard.h).
inline constexpr int64_t TapHoldMs = game::TapHoldMs;
// The longest wait or timeout a script may give: a thousand million seconds, so that machine
// time in microseconds never overflows.
inline constexpr int64_t MaxWaitMs = 1'000'000'000'000;
// A shot's files are NAME.png, NAME.txt or NAME.pix: the name leaves room for the suffix in a
// file name of 255 bytes.
inline constexpr size_t MaxShotNameBytes = 251;
// The largest script read: scripts of typed text a megabyte long fit many times over.
inline constexpr size_t MaxScriptBytes = 64u << 20;
// The latest time of day (seconds since 1970) a host's clock may start at or stand still at:
// 9999-12-31 23:59:59, far from overflowing in microseconds.
inline constexpr int64_t LatestTimeOfDayS = 253402300799;
inline constexpr int64_t MicrosecondsPerMs = 1000;

// A key of the script: its set-1 position and whether it is a grey key; what it types is the
// keyboard table's business (pc/keyboard/bios_keystrokes.h). `break` is Ctrl+Break.
struct ScriptKey {
  uint8_t make_code = 0;
  bool grey = false;
  bool is_break = false;
  pc::KeyPosition Position() const { return {make_code, grey}; }
};

enum class StepKind {
  KeyDown,  // key (make code)
  KeyUp,
  Keystroke,  // a character (code page 437) with no key (desktop text input)
  Type,       // text (UTF-8): typed a character at a time as the script plays (TypedSteps)
  MouseMove,  // x, y in driver pixels: 0..639, 0..479
  MouseCell,  // column, row from 1: 1..80, 1..60
  Button,     // button bit, down
  Wait,       // ms
  WaitText,   // text
  WaitGraphics,
  WaitTextMode,
  WaitExit,
  Shot,  // name
  CloseWindow,
  PadConnect,     // pad, unmapped
  PadDisconnect,  // pad
  PadButton,      // pad, pad_button, down
  // What a real host's recording (host/core/recorder.h) needs beyond the steps above:
  Text,       // text (UTF-8) as a desktop's text input brings it, after a key or alone
  Locks,      // down: Caps Lock on, shift: Num Lock on (the desktop's locks)
  BreakHeld,  // Break pressed while Ctrl is held (the key's own Ctrl is already down)
  Clock,      // ms: the time of day at switch-on, in seconds since 1970 (first line only)
};

// Whether a step waits for the screen or the game's end (wait-text ... wait-exit).
constexpr bool WaitsForAState(StepKind kind) {
  return kind >= StepKind::WaitText && kind <= StepKind::WaitExit;
}

struct Step {
  StepKind kind = StepKind::Wait;
  int line = 0;
  ScriptKey key;
  bool shift = false;      // KeyDown: typed with Shift held (a capital or a shifted symbol)
  bool from_text = false;  // KeyDown: the key's character comes with the Text that follows
  uint8_t character = 0;
  int x = 0, y = 0;
  uint16_t button = 0;
  bool down = false;
  int64_t ms = 0;        // Wait: length; WaitX: timeout
  int64_t extra_us = 0;  // Wait: microseconds on top of `ms` (wait-us), 0..999
  std::string text;
  int pad = 0;  // the script's number of a gamepad, from 1
  host::pads::Button pad_button = host::pads::Button::A;
  bool unmapped = false;  // PadConnect: a pad without a known mapping
};

// The highest pad number a script may use.
inline constexpr int MaxScriptPads = 8;

struct ParseResult {
  std::vector<Step> steps;
  std::string error;        // "file:line: what is wrong", empty when the script parses
  bool unreadable = false;  // the error says why the file could not be read
};

// A script's text, turned into steps a line at a time as they are wanted: however long the
// script, no more than its text is held. A byte-order mark at the start is skipped.
class ScriptLines {
 public:
  ScriptLines() = default;
  explicit ScriptLines(std::string text);
  // Appends the steps of the next line that has any; false at the end of the text, or at a
  // line that does not parse (Error() then says what is wrong with line Line()).
  bool Next(std::vector<Step>& steps);
  const std::string& Error() const { return error_; }
  int Line() const { return number_; }
  // Back to the first line.
  void Rewind() { at_ = 0, number_ = 0, error_.clear(), pads_ = {}; }

  // What the lines so far have done with each pad: a pad's buttons need it connected.
  enum class PadState : uint8_t { Away, Mapped, Unmapped };

 private:
  std::string text_;
  size_t at_ = 0;
  int number_ = 0;
  std::string error_;
  std::array<PadState, MaxScriptPads> pads_{};
};

// Every step of a script. Numbers are whole numbers in the ranges above (docs/sim.md).
ParseResult ParseScript(std::string_view text, const std::string& file_name);
// "file:line: what is wrong" for the first line that does not parse, empty when all do; the
// lines are then back at the first.
std::string CheckScript(ScriptLines& lines, const std::string& file_name);
// Reads (at most MaxScriptBytes; a directory is refused) and checks the script at `path`, and
// gives its lines to play; the result's `error` says what could not be read or does not parse
// (its steps stay empty: they come from `lines`).
ParseResult ReadScript(const std::string& path, ScriptLines& lines);

// The steps that type the character of a Type step's text at byte `at` (moving `at` past it):
// a tap with Shift for capitals and shifted symbols, or a keystroke without a key for a
// character no key of a US keyboard types; each after the first character preceded by a
// TapHoldMs wait.
std::vector<Step> TypedSteps(const Step& type_step, size_t& at);
std::optional<ScriptKey> KeyByName(const std::string& name);

}  // namespace script
