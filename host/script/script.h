// The script language of grunzel-sim and of the real host's test input (docs/sim.md): one
// command a line, times in milliseconds of machine
// time. Parsing turns a script into a flat list of steps: actions that happen at once, waits
// of a fixed length, and waits for a condition with a timeout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/pad_buttons.h"
#include "pc/keyboard/bios_keystrokes.h"

namespace script {

inline constexpr int64_t DefaultWaitTimeoutMs = 600000;
inline constexpr int64_t TapHoldMs = 30;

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
  MouseMove,  // x, y in driver pixels
  MouseCell,  // column, row from 1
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
};

// Whether a step waits for the screen or the game's end (wait-text ... wait-exit).
constexpr bool WaitsForAState(StepKind kind) {
  return kind >= StepKind::WaitText && kind <= StepKind::WaitExit;
}

struct Step {
  StepKind kind = StepKind::Wait;
  int line = 0;
  ScriptKey key;
  bool shift = false;  // KeyDown: typed with Shift held (a capital or a shifted symbol)
  uint8_t character = 0;
  int x = 0, y = 0;
  uint16_t button = 0;
  bool down = false;
  int64_t ms = 0;  // Wait: length; WaitX: timeout
  std::string text;
  int pad = 0;  // the script's number of a gamepad, from 1
  host::pads::Button pad_button = host::pads::Button::A;
  bool unmapped = false;  // PadConnect: a pad without a known mapping
};

// The highest pad number a script may use.
inline constexpr int MaxScriptPads = 8;

struct ParseResult {
  std::vector<Step> steps;
  std::string error;  // "file:line: what is wrong", empty when the script parses
};

ParseResult ParseScript(const std::string& text, const std::string& file_name);
std::optional<ScriptKey> KeyByName(const std::string& name);

}  // namespace script
