#include "host/script/script.h"

#include <array>
#include <charconv>
#include <map>
#include <sstream>

#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"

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

bool ParseInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

void AddTap(std::vector<Step>& steps, int line, const ScriptKey& key, bool shift) {
  const ScriptKey lshift = NamedKeys().at("lshift");
  if (shift) steps.push_back({.kind = StepKind::KeyDown, .line = line, .key = lshift});
  steps.push_back({.kind = StepKind::KeyDown, .line = line, .key = key, .shift = shift});
  steps.push_back({.kind = StepKind::Wait, .line = line, .ms = TapHoldMs});
  steps.push_back({.kind = StepKind::KeyUp, .line = line, .key = key});
  if (shift) steps.push_back({.kind = StepKind::KeyUp, .line = line, .key = lshift});
}

void AddType(std::vector<Step>& steps, int line, const std::string& text) {
  bool first = true;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = pc::NextUtf8(text, i);
    if (!first) steps.push_back({.kind = StepKind::Wait, .line = line, .ms = TapHoldMs});
    first = false;
    const auto typed =
        cp < 0x80 && cp >= ' ' ? pc::UsKeyFor(static_cast<uint8_t>(cp)) : std::nullopt;
    const bool found = typed.has_value();
    if (found) AddTap(steps, line, ScriptKey{typed->key.make_code, typed->key.grey}, typed->shift);
    if (!found) {
      const int ch = pc::UnicodeToCp437(cp);
      if (ch > 0) {
        steps.push_back(
            {.kind = StepKind::Keystroke, .line = line, .character = static_cast<uint8_t>(ch)});
      }
    }
  }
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
  int64_t ms = 0;
  if (!ParseInt(rest.substr(at + marker.size()), ms) || ms < 0) {
    ok = false;
    return 0;
  }
  rest = rest.substr(0, at > 0 ? at - 1 : 0);
  return ms;
}

}  // namespace

std::optional<ScriptKey> KeyByName(const std::string& name) {
  auto it = NamedKeys().find(name);
  if (it == NamedKeys().end()) return std::nullopt;
  return it->second;
}

ParseResult ParseScript(const std::string& text, const std::string& file_name) {
  ParseResult result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    result.error = file_name + ":" + std::to_string(number) + ": " + what;
    result.steps.clear();
    return result;
  };
  enum class PadState { Away, Mapped, Unmapped };
  std::array<PadState, MaxScriptPads> pads{};
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string command, a, b, extra;
    words >> command;
    if (command.empty()) continue;
    auto& steps = result.steps;
    if (command == "press" || command == "release" || command == "tap") {
      words >> a;
      if (words >> extra) return fail("one key expected after " + command);
      const auto key = KeyByName(a);
      if (!key) return fail("unknown key '" + a + "'");
      if (command == "tap") {
        AddTap(steps, number, *key, false);
      } else {
        steps.push_back({.kind = command == "press" ? StepKind::KeyDown : StepKind::KeyUp,
                         .line = number,
                         .key = *key});
      }
    } else if (command == "type") {
      AddType(steps, number, RestAfter(line, command));
    } else if (command == "mouse" || command == "mouse-px") {
      int64_t x = 0, y = 0;
      words >> a >> b;
      if (!ParseInt(a, x) || !ParseInt(b, y) || (words >> extra)) {
        return fail(command + " needs two whole numbers");
      }
      const bool cell = command == "mouse";
      if (cell ? (x < 1 || y < 1) : (x < 0 || y < 0)) return fail("position out of range");
      steps.push_back({.kind = cell ? StepKind::MouseCell : StepKind::MouseMove,
                       .line = number,
                       .x = static_cast<int>(x),
                       .y = static_cast<int>(y)});
    } else if (command == "button") {
      words >> a >> b;
      uint16_t bit = a == "left"     ? pc::LeftButton
                     : a == "right"  ? pc::RightButton
                     : a == "middle" ? pc::MiddleButton
                                     : 0;
      if (bit == 0) return fail("unknown button '" + a + "'");
      if ((b != "down" && b != "up") || (words >> extra)) return fail("button NAME down|up");
      steps.push_back(
          {.kind = StepKind::Button, .line = number, .button = bit, .down = b == "down"});
    } else if (command == "wait") {
      int64_t ms = 0;
      words >> a;
      if (!ParseInt(a, ms) || ms < 0 || (words >> extra)) return fail("wait needs milliseconds");
      steps.push_back({.kind = StepKind::Wait, .line = number, .ms = ms});
    } else if (command == "wait-text" || command == "wait-graphics" || command == "wait-textmode" ||
               command == "wait-exit") {
      std::string rest = RestAfter(line, command);
      bool ok = true;
      const int64_t timeout = TakeTimeout(rest, ok);
      if (!ok) return fail("timeout= needs milliseconds");
      StepKind kind = command == "wait-text"       ? StepKind::WaitText
                      : command == "wait-graphics" ? StepKind::WaitGraphics
                      : command == "wait-textmode" ? StepKind::WaitTextMode
                                                   : StepKind::WaitExit;
      if (kind == StepKind::WaitText && rest.empty()) return fail("wait-text needs a text");
      if (kind == StepKind::WaitText) {
        // The screen holds code page 437: the script's UTF-8 is compared in that form.
        std::string cp437;
        for (size_t i = 0; i < rest.size();) {
          const int ch = pc::UnicodeToCp437(pc::NextUtf8(rest, i));
          if (ch <= 0) return fail("wait-text: a character the text screen cannot show");
          cp437.push_back(static_cast<char>(ch));
        }
        rest = cp437;
      }
      if (kind != StepKind::WaitText && !rest.empty()) return fail(command + " takes no text");
      steps.push_back({.kind = kind, .line = number, .ms = timeout, .text = rest});
    } else if (command == "shot") {
      words >> a;
      const bool plain =
          !a.empty() && a.find_first_of("/\\") == std::string::npos && a != "." && a != "..";
      if (!plain || (words >> extra)) return fail("shot needs one plain file name");
      steps.push_back({.kind = StepKind::Shot, .line = number, .text = a});
    } else if (command == "pad") {
      int64_t pad = 0;
      words >> a >> b;
      if (!ParseInt(a, pad) || pad < 1 || pad > MaxScriptPads) {
        return fail("pad needs a pad number from 1 to " + std::to_string(MaxScriptPads));
      }
      Step step{.kind = StepKind::PadConnect, .line = number};
      step.pad = static_cast<int>(pad);
      PadState& state = pads[step.pad - 1];
      if (b != "connect" && state == PadState::Away) return fail("pad " + a + " is not connected");
      if (b == "connect") {
        std::string kind;
        words >> kind;
        if ((!kind.empty() && kind != "unmapped") || (words >> extra)) {
          return fail("pad N connect [unmapped]");
        }
        if (state != PadState::Away) return fail("pad " + a + " is connected already");
        step.unmapped = kind == "unmapped";
        state = step.unmapped ? PadState::Unmapped : PadState::Mapped;
      } else if (b == "disconnect") {
        if (words >> extra) return fail("pad N disconnect takes nothing more");
        step.kind = StepKind::PadDisconnect;
        state = PadState::Away;
      } else if (b == "button") {
        std::string name, direction;
        words >> name >> direction;
        const auto button = host::pads::ButtonNamed(name);
        if (!button) return fail("unknown pad button '" + name + "'");
        if (state == PadState::Unmapped && *button != host::pads::Button::A &&
            *button != host::pads::Button::B) {
          return fail("an unmapped pad has only the buttons a and b");
        }
        if ((direction != "down" && direction != "up") || (words >> extra)) {
          return fail("pad N button NAME down|up");
        }
        step.kind = StepKind::PadButton;
        step.pad_button = *button;
        step.down = direction == "down";
      } else {
        return fail("pad N connect|disconnect|button");
      }
      steps.push_back(step);
    } else if (command == "close-window") {
      if (words >> extra) return fail("close-window takes nothing");
      steps.push_back({.kind = StepKind::CloseWindow, .line = number});
    } else {
      return fail("unknown command '" + command + "'");
    }
  }
  return result;
}

}  // namespace script
