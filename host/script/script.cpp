#include "host/script/script.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "host/script/numbers.h"
#include "lib/files/bounded_read.h"
#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"
#include "pc/video/video_memory.h"

namespace script {

namespace {

namespace scan = pc::scan;

const std::map<std::string, ScriptKey>& NamedKeys() {
  static const std::map<std::string, ScriptKey> keys = [] {
    std::map<std::string, ScriptKey> k;
    k["esc"] = {scan::Esc};
    k["enter"] = {scan::Enter};
    k["space"] = {scan::Space};
    k["backspace"] = {scan::Backspace};
    k["tab"] = {scan::Tab};
    k["up"] = {scan::Up, true};
    k["down"] = {scan::Down, true};
    k["left"] = {scan::Left, true};
    k["right"] = {scan::Right, true};
    k["kp2"] = {scan::Keypad2};
    k["kp8"] = {scan::Keypad8};
    k["lshift"] = {scan::LeftShift};
    k["rshift"] = {scan::RightShift};
    k["ctrl"] = {scan::Ctrl};
    k["alt"] = {scan::Alt};
    k["break"] = {scan::Ctrl, false, true};
    for (char c = 'a'; c <= 'z'; ++c) k[std::string(1, c)] = {scan::OfLetter(c)};
    for (char c = '0'; c <= '9'; ++c) k[std::string(1, c)] = {scan::OfDigit(c)};
    for (int f = 1; f <= 12; ++f) {
      const uint8_t code =
          f <= 10 ? static_cast<uint8_t>(scan::F1 + f - 1) : (f == 11 ? scan::F11 : scan::F12);
      k["f" + std::to_string(f)] = {code};
    }
    return k;
  }();
  return keys;
}

// Mouse positions: text cells of the largest screen (640x480, 8 pixels a cell), driver pixels.
constexpr int64_t MaxColumn = pc::MouseDriver::VirtualWidth / pc::MouseDriver::TextCellPixels;
constexpr int64_t MaxRow = pc::ScreenHeight / pc::MouseDriver::TextCellPixels;
constexpr int64_t MaxPixelX = pc::MouseDriver::VirtualWidth - 1;
constexpr int64_t MaxPixelY = pc::ScreenHeight - 1;

// A control character in a file name would be cut at (NUL) or would make a name no one can
// type.
bool HasControlCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<uint8_t>(c) < 0x20 || c == 0x7F; });
}

void AddTap(std::vector<Step>& steps, int line, const ScriptKey& key, bool shift) {
  const ScriptKey lshift = NamedKeys().at("lshift");
  if (shift) steps.push_back({.kind = StepKind::KeyDown, .line = line, .key = lshift});
  steps.push_back({.kind = StepKind::KeyDown, .line = line, .key = key, .shift = shift});
  steps.push_back({.kind = StepKind::Wait, .line = line, .ms = TapHoldMs});
  steps.push_back({.kind = StepKind::KeyUp, .line = line, .key = key});
  if (shift) steps.push_back({.kind = StepKind::KeyUp, .line = line, .key = lshift});
}

std::string RestAfter(const std::string& line, const std::string& command) {
  if (line.size() <= command.size() + 1) return "";
  return line.substr(command.size() + 1);
}

// Splits "TEXT timeout=MS" into TEXT and MS.
int64_t TakeTimeout(std::string& rest, bool& ok) {
  ok = true;
  const std::string marker = "timeout=";
  size_t at = rest.rfind(marker);
  if (at == std::string::npos || (at > 0 && rest[at - 1] != ' ')) return DefaultWaitTimeoutMs;
  const auto ms = WholeNumberIn(std::string_view(rest).substr(at + marker.size()), 0, MaxWaitMs);
  if (!ms) {
    ok = false;
    return 0;
  }
  rest = rest.substr(0, at > 0 ? at - 1 : 0);
  return *ms;
}

}  // namespace

std::optional<ScriptKey> KeyByName(const std::string& name) {
  auto it = NamedKeys().find(name);
  if (it != NamedKeys().end()) return it->second;
  // Any key by its set-1 make code: code-HH, a grey key code-eHH (two hex digits).
  if (!name.starts_with("code-")) return std::nullopt;
  const bool grey = name.starts_with("code-e");
  const std::string hex = name.substr(grey ? 6 : 5);
  if (hex.size() != 2 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return std::nullopt;
  }
  const auto code = static_cast<uint8_t>(std::stoi(hex, nullptr, 16));
  if (code == 0 || code >= 0x80) return std::nullopt;
  return ScriptKey{code, grey};
}

std::vector<Step> TypedSteps(const Step& type_step, size_t& at) {
  std::vector<Step> steps;
  const std::string& text = type_step.text;
  const int line = type_step.line;
  if (at >= text.size()) return steps;
  if (at > 0) steps.push_back({.kind = StepKind::Wait, .line = line, .ms = TapHoldMs});
  const char32_t cp = pc::NextUtf8(text, at);
  const auto typed = cp < 0x80 && cp >= ' ' ? pc::UsKeyFor(static_cast<uint8_t>(cp)) : std::nullopt;
  if (typed) {
    AddTap(steps, line, ScriptKey{typed->key.make_code, typed->key.grey}, typed->shift);
  } else if (const int ch = pc::UnicodeToCp437(cp); ch > 0) {
    steps.push_back(
        {.kind = StepKind::Keystroke, .line = line, .character = static_cast<uint8_t>(ch)});
  }
  return steps;
}

namespace {

// The steps of one line of a script, appended to `steps`; what is wrong with the line, or
// nothing.
std::string ParseLine(std::string line, std::vector<Step>& steps, int number,
                      std::array<ScriptLines::PadState, MaxScriptPads>& pads) {
  using PadState = ScriptLines::PadState;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line[0] == '#') return "";
  std::istringstream words(line);
  std::string command, a, b, extra;
  words >> command;
  if (command.empty()) return "";
  if (command == "press" || command == "release" || command == "tap") {
    words >> a;
    // `press KEY text`: the key's character comes as the text that follows.
    const bool from_text = command == "press" && (words >> b) && b == "text";
    if ((!b.empty() && !from_text) || (words >> extra))
      return ("one key expected after " + command);
    const auto key = KeyByName(a);
    if (!key) return ("unknown key '" + a + "'");
    if (command == "tap") {
      AddTap(steps, number, *key, false);
    } else {
      steps.push_back({.kind = command == "press" ? StepKind::KeyDown : StepKind::KeyUp,
                       .line = number,
                       .key = *key,
                       .from_text = from_text});
    }
  } else if (command == "text") {
    steps.push_back({.kind = StepKind::Text, .line = number, .text = RestAfter(line, command)});
  } else if (command == "locks") {
    bool caps = false, num = false;
    while (words >> a) {
      if (a == "caps") {
        caps = true;
      } else if (a == "num") {
        num = true;
      } else if (a != "none") {
        return ("locks takes caps, num or none");
      }
    }
    steps.push_back({.kind = StepKind::Locks, .line = number, .shift = num, .down = caps});
  } else if (command == "ctrl-break") {
    if (words >> extra) return ("ctrl-break takes nothing");
    steps.push_back({.kind = StepKind::BreakHeld, .line = number});
  } else if (command == "clock") {
    words >> a;
    const auto s = WholeNumberIn(a, 0, LatestTimeOfDayS);
    if (!s || (words >> extra) || number != 1)
      return ("clock needs seconds since 1970 and stands on the first line");
    steps.push_back({.kind = StepKind::Clock, .line = number, .ms = *s});
  } else if (command == "wait-us") {
    words >> a;
    const auto us = WholeNumberIn(a, 0, MaxWaitMs);
    if (!us || (words >> extra)) return ("wait-us needs microseconds 0..1000000000000");
    steps.push_back({.kind = StepKind::Wait,
                     .line = number,
                     .ms = *us / MicrosecondsPerMs,
                     .extra_us = *us % MicrosecondsPerMs});
  } else if (command == "type") {
    steps.push_back({.kind = StepKind::Type, .line = number, .text = RestAfter(line, command)});
  } else if (command == "mouse" || command == "mouse-px") {
    const bool cell = command == "mouse";
    words >> a >> b;
    const auto x = WholeNumberIn(a, cell ? 1 : 0, cell ? MaxColumn : MaxPixelX);
    const auto y = WholeNumberIn(b, cell ? 1 : 0, cell ? MaxRow : MaxPixelY);
    if (!x || !y || (words >> extra)) {
      return (cell ? "mouse needs a column 1..80 and a row 1..60"
                   : "mouse-px needs x 0..639 and y 0..479");
    }
    steps.push_back({.kind = cell ? StepKind::MouseCell : StepKind::MouseMove,
                     .line = number,
                     .x = static_cast<int>(*x),
                     .y = static_cast<int>(*y)});
  } else if (command == "button") {
    words >> a >> b;
    uint16_t bit = a == "left"     ? pc::LeftButton
                   : a == "right"  ? pc::RightButton
                   : a == "middle" ? pc::MiddleButton
                                   : 0;
    if (bit == 0) return ("unknown button '" + a + "'");
    if ((b != "down" && b != "up") || (words >> extra)) return ("button NAME down|up");
    steps.push_back({.kind = StepKind::Button, .line = number, .button = bit, .down = b == "down"});
  } else if (command == "wait") {
    words >> a;
    const auto ms = WholeNumberIn(a, 0, MaxWaitMs);
    if (!ms || (words >> extra)) return ("wait needs milliseconds 0..1000000000000");
    steps.push_back({.kind = StepKind::Wait, .line = number, .ms = *ms});
  } else if (command == "wait-text" || command == "wait-graphics" || command == "wait-textmode" ||
             command == "wait-exit") {
    std::string rest = RestAfter(line, command);
    bool ok = true;
    const int64_t timeout = TakeTimeout(rest, ok);
    if (!ok) return ("timeout= needs milliseconds 0..1000000000000");
    StepKind kind = command == "wait-text"       ? StepKind::WaitText
                    : command == "wait-graphics" ? StepKind::WaitGraphics
                    : command == "wait-textmode" ? StepKind::WaitTextMode
                                                 : StepKind::WaitExit;
    if (kind == StepKind::WaitText && rest.empty()) return ("wait-text needs a text");
    if (kind == StepKind::WaitText) {
      // The screen holds code page 437: the script's UTF-8 is compared in that form.
      std::string cp437;
      for (size_t i = 0; i < rest.size();) {
        const int ch = pc::UnicodeToCp437(pc::NextUtf8(rest, i));
        if (ch <= 0) return ("wait-text: a character the text screen cannot show");
        cp437.push_back(static_cast<char>(ch));
      }
      rest = cp437;
    }
    if (kind != StepKind::WaitText && !rest.empty()) return (command + " takes no text");
    steps.push_back({.kind = kind, .line = number, .ms = timeout, .text = rest});
  } else if (command == "shot") {
    words >> a;
    const bool plain =
        !a.empty() && a.find_first_of("/\\") == std::string::npos && a != "." && a != "..";
    if (!plain || (words >> extra)) return ("shot needs one plain file name");
    if (HasControlCharacter(a)) return ("shot name with a control character");
    if (a.size() > MaxShotNameBytes) return ("shot name longer than 251 bytes");
    steps.push_back({.kind = StepKind::Shot, .line = number, .text = a});
  } else if (command == "pad") {
    words >> a >> b;
    const auto pad = WholeNumberIn(a, 1, MaxScriptPads);
    if (!pad) return "pad needs a pad number from 1 to " + std::to_string(MaxScriptPads);
    Step step{.kind = StepKind::PadConnect, .line = number};
    step.pad = static_cast<int>(*pad);
    PadState& state = pads[step.pad - 1];
    if (b != "connect" && state == PadState::Away) return "pad " + a + " is not connected";
    if (b == "connect") {
      std::string kind;
      words >> kind;
      if ((!kind.empty() && kind != "unmapped") || (words >> extra)) {
        return "pad N connect [unmapped]";
      }
      if (state != PadState::Away) return "pad " + a + " is connected already";
      step.unmapped = kind == "unmapped";
      state = step.unmapped ? PadState::Unmapped : PadState::Mapped;
    } else if (b == "disconnect") {
      if (words >> extra) return "pad N disconnect takes nothing more";
      step.kind = StepKind::PadDisconnect;
      state = PadState::Away;
    } else if (b == "button") {
      std::string name, direction;
      words >> name >> direction;
      const auto button = host::pads::ButtonNamed(name);
      if (!button) return "unknown pad button '" + name + "'";
      if (state == PadState::Unmapped && *button != host::pads::Button::A &&
          *button != host::pads::Button::B) {
        return "an unmapped pad has only the buttons a and b";
      }
      if ((direction != "down" && direction != "up") || (words >> extra)) {
        return "pad N button NAME down|up";
      }
      step.kind = StepKind::PadButton;
      step.pad_button = *button;
      step.down = direction == "down";
    } else {
      return "pad N connect|disconnect|button";
    }
    steps.push_back(step);
  } else if (command == "close-window") {
    if (words >> extra) return ("close-window takes nothing");
    steps.push_back({.kind = StepKind::CloseWindow, .line = number});
  } else {
    return ("unknown command '" + command + "'");
  }
  return "";
}

}  // namespace

ScriptLines::ScriptLines(std::string text) : text_(std::move(text)) {
  text_.erase(0, text_.size() - pc::WithoutByteOrderMark(text_).size());
  text_.shrink_to_fit();
}

bool ScriptLines::Next(std::vector<Step>& steps) {
  const size_t before = steps.size();
  while (at_ < text_.size()) {
    size_t end = text_.find('\n', at_);
    if (end == std::string::npos) end = text_.size();
    const std::string line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    const std::string error = ParseLine(line, steps, number_, pads_);
    if (!error.empty()) error_ = error;
    if (!error_.empty()) {
      steps.resize(before);
      at_ = text_.size();
      return false;
    }
    if (steps.size() > before) return true;
  }
  return false;
}

ParseResult ParseScript(std::string_view text, const std::string& file_name) {
  ParseResult result;
  ScriptLines lines{std::string(text)};
  while (lines.Next(result.steps)) {
  }
  if (!lines.Error().empty()) {
    result.error = file_name + ":" + std::to_string(lines.Line()) + ": " + lines.Error();
    result.steps.clear();
  }
  return result;
}

std::string CheckScript(ScriptLines& lines, const std::string& file_name) {
  std::vector<Step> scratch;
  while (lines.Next(scratch)) scratch.clear();
  const std::string error =
      lines.Error().empty() ? ""
                            : file_name + ":" + std::to_string(lines.Line()) + ": " + lines.Error();
  lines.Rewind();
  return error;
}

ParseResult ReadScript(const std::string& path, ScriptLines& lines) {
  ParseResult result;
  std::string text;
  if (!files::ReadBounded(path, MaxScriptBytes, text, result.error)) {
    result.unreadable = true;
    return result;
  }
  lines = ScriptLines(std::move(text));
  result.error = CheckScript(lines, path);
  return result;
}

}  // namespace script
