#include "host/web/test_steps.h"

#include "host/script/script.h"
#include "host/web/key_codes.h"
#include "pc/fonts/cp437.h"
#include "pc/mouse/mouse_driver.h"

namespace webhost {

namespace {

const char* KindName(script::StepKind kind) {
  using script::StepKind;
  switch (kind) {
    case StepKind::KeyDown:
      return "keydown";
    case StepKind::KeyUp:
      return "keyup";
    case StepKind::Keystroke:
      return "text";
    case StepKind::Type:
      return "type";
    case StepKind::MouseMove:
    case StepKind::MouseCell:
      return "pointer";
    case StepKind::Button:
      return "button";
    case StepKind::Wait:
      return "wait";
    case StepKind::WaitText:
      return "wait-text";
    case StepKind::WaitGraphics:
      return "wait-graphics";
    case StepKind::WaitTextMode:
      return "wait-textmode";
    case StepKind::WaitExit:
      return "wait-exit";
    case StepKind::Shot:
      return "shot";
    case StepKind::CloseWindow:
      return "close-window";
    case StepKind::PadConnect:
      return "pad-connect";
    case StepKind::PadDisconnect:
      return "pad-disconnect";
    case StepKind::PadButton:
      return "pad-button";
    // A recording's own steps: the page's driver plays no recording.
    case StepKind::Text:
    case StepKind::Locks:
    case StepKind::BreakHeld:
    case StepKind::Clock:
      return "recorded";
  }
  return "";
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char Hex[] = "0123456789abcdef";
      out += "\\u00";
      out += Hex[(c >> 4) & 0xF];
      out += Hex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {

// A printable character as UTF-8; nothing for none or a control character (Enter's, Esc's),
// whose keys the page names instead.
std::string CharacterText(uint8_t cp437) {
  constexpr uint8_t FirstPrintable = 0x20;
  if (cp437 < FirstPrintable) return {};
  return pc::Cp437ToUtf8(std::string(1, static_cast<char>(cp437)));
}

}  // namespace

std::string StepJson(const script::Step& s) {
  constexpr int Cell = pc::MouseDriver::TextCellPixels;
  std::string out = "{\"kind\":" + Quoted(KindName(s.kind)) + ",\"line\":" + std::to_string(s.line);
  switch (s.kind) {
    case script::StepKind::KeyDown:
    case script::StepKind::KeyUp:
      // What the key types on a US keyboard: the page's KeyboardEvent.key for it.
      out += ",\"code\":" + Quoted(s.key.is_break ? "Pause" : CodeOf(s.key.Position())) +
             ",\"break\":" + (s.key.is_break ? "true" : "false") +
             ",\"shift\":" + (s.shift ? "true" : "false") +
             ",\"character\":" + Quoted(CharacterText(pc::UsCharacter(s.key.Position(), false))) +
             ",\"shifted\":" + Quoted(CharacterText(pc::UsCharacter(s.key.Position(), true)));
      break;
    case script::StepKind::Keystroke:
      out += ",\"character\":" + Quoted(CharacterText(s.character));
      break;
    case script::StepKind::MouseMove:
    case script::StepKind::MouseCell: {
      const bool cell = s.kind == script::StepKind::MouseCell;
      out += ",\"x\":" + std::to_string(cell ? Cell * (s.x - 1) : s.x) +
             ",\"y\":" + std::to_string(cell ? Cell * (s.y - 1) : s.y);
      break;
    }
    case script::StepKind::Button:
      out += ",\"button\":" + std::to_string(s.button) + ",\"down\":" + (s.down ? "true" : "false");
      break;
    case script::StepKind::PadConnect:
    case script::StepKind::PadDisconnect:
    case script::StepKind::PadButton:
      // The button as host::pads::Button counts it; the page's stand-in pads press it.
      out += ",\"pad\":" + std::to_string(s.pad) +
             ",\"unmapped\":" + (s.unmapped ? "true" : "false") +
             ",\"button\":" + std::to_string(static_cast<int>(s.pad_button)) +
             ",\"down\":" + (s.down ? "true" : "false");
      break;
    case script::StepKind::Wait:
    case script::StepKind::WaitText:
    case script::StepKind::WaitGraphics:
    case script::StepKind::WaitTextMode:
    case script::StepKind::WaitExit:
      out += ",\"ms\":" + std::to_string(s.ms);
      break;
    default:
      break;
  }
  if (!s.text.empty()) out += ",\"text\":" + Quoted(pc::Cp437ToUtf8(s.text));
  return out + "}";
}

}  // namespace webhost
