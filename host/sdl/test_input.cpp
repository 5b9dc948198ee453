#include "host/sdl/test_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "host/core/host_input.h"
#include "host/script/wait_checks.h"
#include "host/sdl/gamepads.h"
#include "host/sdl_renderer/key_map.h"
#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"

namespace sdlhost {

namespace {

constexpr int CellPixels = pc::MouseDriver::TextCellPixels;
// How often a wait for the screen looks at it.
constexpr uint32_t ScreenLookMs = 10;

// The SDL key that reaches the game at this set-1 position (a letter by its cap, as the host
// core takes it).
SDL_Scancode ScancodeOf(uint8_t make_code, bool grey) {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.keysym.scancode = static_cast<SDL_Scancode>(sc);
    key.keysym.sym = SDL_GetKeyFromScancode(key.keysym.scancode);
    if (host::GamePosition(KeyEventOf(key)) == pc::KeyPosition{make_code, grey})
      return key.keysym.scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

// An unmapped test pad has the two buttons that such a pad plays with.
constexpr int UnmappedButtons = 2;

// Detaches the virtual joystick with instance `id` (device indices move as pads come and go).
void DetachVirtual(SDL_JoystickID id) {
  // Stops at the first match, since detaching shifts the device indices that the loop counts by.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      return;
    }
  }
}

// The folder the host started in; empty when it is gone (a shot then says so).
std::string StartFolder() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string() : here.string();
}

}  // namespace

std::unique_ptr<TestInput> TestInput::FromEnvironment(host::HostCore& core, ScreenWindow& window,
                                                      std::string& error) {
  const char* path = std::getenv(TestInputVariable);
  if (!path) return nullptr;
  script::ScriptLines lines;
  script::ParseResult parsed = script::ReadScript(path, lines);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return nullptr;
  }
  return std::unique_ptr<TestInput>(new TestInput(std::move(lines), path, core, window));
}

TestInput::TestInput(script::ScriptLines lines, std::string name, host::HostCore& core,
                     ScreenWindow& window)
    : player_(std::move(lines), static_cast<int64_t>(SDL_GetTicks64()) * 1000),
      name_(std::move(name)),
      core_(core),
      window_(window),
      shot_folder_(StartFolder()) {}

void TestInput::PushKey(const script::ScriptKey& key, bool down, bool shift) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  if (key.is_break) {
    if (!down) return;
    e.key.keysym.scancode = SDL_SCANCODE_PAUSE;
    e.key.keysym.sym = SDLK_PAUSE;
    e.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&e);
    return;
  }
  e.key.keysym.scancode = ScancodeOf(key.make_code, key.grey);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  e.key.keysym.mod = static_cast<Uint16>((shift_held_ || shift ? KMOD_LSHIFT : KMOD_NONE) |
                                         (ctrl_held_ ? KMOD_LCTRL : KMOD_NONE));
  SDL_PushEvent(&e);
  const uint8_t ch = pc::UsCharacter(key.Position(), shift_held_ || shift);
  // The desktop delivers a typing key's character as text input after the key, unless Ctrl
  // makes it a control character.
  if (down && !ctrl_held_ && KeyEventOf(e.key).text_follows && ch != 0) PushText(ch);
}

void TestInput::PushText(uint8_t cp437_character) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::string utf8;
  pc::AppendUtf8(utf8, pc::Cp437ToUnicode(cp437_character));
  // copy() adds no terminator; the zeroed event and the byte held back supply it.
  utf8.copy(e.text.text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void TestInput::PushPointer() {
  // The middle of the driver pixel, so that the host's way back lands on the same pixel.
  double fx, fy;
  core_.FractionOf(pointer_x_, pointer_y_, fx, fy);
  window_.WindowPoint(fx, fy, window_x_, window_y_);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = window_x_;
  e.motion.y = window_y_;
  SDL_PushEvent(&e);
}

void TestInput::Act(const script::Step& step) {
  using script::StepKind;
  switch (step.kind) {
    case StepKind::KeyDown:
    case StepKind::KeyUp: {
      const uint8_t code = step.key.make_code;
      const bool down = step.kind == StepKind::KeyDown;
      if (code == pc::scan::LeftShift || code == pc::scan::RightShift) shift_held_ = down;
      if (code == pc::scan::Ctrl && !step.key.is_break) ctrl_held_ = down;
      PushKey(step.key, down, step.shift);
      break;
    }
    case StepKind::Keystroke:
      PushText(step.character);
      break;
    case StepKind::MouseMove:
    case StepKind::MouseCell:
      pointer_x_ = step.kind == StepKind::MouseMove ? step.x : CellPixels * (step.x - 1);
      pointer_y_ = step.kind == StepKind::MouseMove ? step.y : CellPixels * (step.y - 1);
      PushPointer();
      break;
    case StepKind::Button: {
      PushPointer();
      SDL_Event e{};
      e.type = step.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.state = step.down ? SDL_PRESSED : SDL_RELEASED;
      e.button.button = step.button == pc::LeftButton    ? SDL_BUTTON_LEFT
                        : step.button == pc::RightButton ? SDL_BUTTON_RIGHT
                                                         : SDL_BUTTON_MIDDLE;
      e.button.x = window_x_;
      e.button.y = window_y_;
      SDL_PushEvent(&e);
      break;
    }
    case StepKind::Shot: {
      std::string error = "the folder the game started in is gone";
      if (shot_folder_.empty() || !core_.WriteShot(shot_folder_, step.text, error)) {
        std::fprintf(stderr, "Grunzel: cannot write shot %s: %s\n", step.text.c_str(),
                     error.c_str());
      }
      break;
    }
    case StepKind::PadConnect:
    case StepKind::PadDisconnect:
    case StepKind::PadButton:
      PadAct(step);
      break;
    case StepKind::CloseWindow: {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
      break;
    }
    default:
      break;
  }
}

TestInput::~TestInput() {
  for (VirtualPad& pad : pads_) {
    if (!pad.joystick) continue;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad.joystick);
    // A controller owns the joystick it was opened with, so only one of the two may be closed. The
    // id is read beforehand because closing ends the handle.
    if (pad.controller) {
      SDL_GameControllerClose(pad.controller);
    } else {
      SDL_JoystickClose(pad.joystick);
    }
    DetachVirtual(id);
  }
}

void TestInput::PadAct(const script::Step& step) {
  using script::StepKind;
  // Scripts number pads from 1, so pad 1 is pads_[0]; step.pad must lie between 1 and
  // MaxScriptPads.
  VirtualPad& pad = pads_[step.pad - 1];
  if (step.kind == StepKind::PadConnect) {
    int index;
    if (step.unmapped) {
      index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 0, UnmappedButtons, 0);
    } else {
      SDL_VirtualJoystickDesc desc{};
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.name = "Grunzel test pad";
      index = SDL_JoystickAttachVirtualEx(&desc);
    }
    if (index < 0) {
      std::fprintf(stderr, "Grunzel: no virtual pad: %s\n", SDL_GetError());
      return;
    }
    if (step.unmapped) {
      pad.joystick = SDL_JoystickOpen(index);
    } else {
      pad.controller = SDL_GameControllerOpen(index);
      // Borrowed from the controller. A null joystick marks the slot as unconnected, and later
      // steps for it are then ignored.
      pad.joystick = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
    }
    return;
  }
  if (!pad.joystick) return;
  if (step.kind == StepKind::PadButton) {
    int raw = step.pad_button == host::pads::Button::A ? 0 : 1;  // an unmapped pad's buttons
    // The virtual joystick takes raw button numbers, so a mapped pad's button is translated back
    // through SDL's own binding.
    if (pad.controller) {
      for (const auto& [b, sdl] : ControllerButtons) {
        if (b == step.pad_button)
          raw = SDL_GameControllerGetBindForButton(pad.controller, sdl).value.button;
      }
    }
    SDL_JoystickSetVirtualButton(pad.joystick, raw, step.down ? SDL_PRESSED : SDL_RELEASED);
    // SDL reads a virtual joystick when it updates its joysticks: at once, so that a press and
    // a release in one pass of the event loop both come as events, as a real pad's do.
    SDL_JoystickUpdate();
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(pad.joystick);
  if (pad.controller) {
    SDL_GameControllerClose(pad.controller);
  } else {
    SDL_JoystickClose(pad.joystick);
  }
  // Empties the slot, so that the destructor does not close the pad a second time.
  pad = VirtualPad{};
  DetachVirtual(id);
}

bool TestInput::Holds(const script::Step& step) {
  return script::ScreenShows(step, core_.Machine().video);
}

int64_t TestInput::NowUs() {
  return static_cast<int64_t>(SDL_GetTicks64()) * 1000;
}

uint32_t TestInput::MsUntilDue(uint32_t now_ms) const {
  const script::Step* step = player_.Current();
  if (!step || player_.TimedOut()) return std::numeric_limits<uint32_t>::max();
  if (script::WaitsForAState(step->kind)) return ScreenLookMs;
  const int64_t now_us = static_cast<int64_t>(now_ms) * 1000;
  if (next_due_us_ <= now_us) return 0;
  // A wait of more than 49 days of milliseconds still waits: never cut to 32 bits.
  const int64_t ms = (next_due_us_ - now_us) / 1000 + 1;
  return static_cast<uint32_t>(std::min<int64_t>(ms, std::numeric_limits<uint32_t>::max()));
}

void TestInput::Pump() {
  if (player_.Ended() || player_.TimedOut()) return;
  // Runs Act and Holds on this object before it returns; the result is kept for MsUntilDue.
  next_due_us_ = player_.Advance(NowUs(), *this);
  if (player_.TimedOut()) {
    // After a timeout the current step is still the wait that failed, which gives the line to
    // report. The check at the top keeps this from happening twice.
    std::fprintf(stderr, "Grunzel: %s:%d: timed out\n", name_.c_str(), player_.Current()->line);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

}  // namespace sdlhost
