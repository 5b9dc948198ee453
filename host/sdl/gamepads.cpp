#include "host/sdl/gamepads.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "host/desktop/command_name.h"

namespace sdlhost {

namespace {

using host::pads::Button;

std::optional<Button> ControllerButton(uint8_t button) {
  for (const auto& [b, sdl] : ControllerButtons) {
    if (sdl == button) return b;
  }
  return std::nullopt;
}

// A plugged-in pad is read this often, the report interval of a common USB pad.
constexpr uint32_t PadReadIntervalMs = 8;

// Events of the sticks, triggers, hats and balls: never read.
constexpr Uint32 UnreadEvents[] = {SDL_CONTROLLERAXISMOTION, SDL_JOYAXISMOTION, SDL_JOYHATMOTION,
                                   SDL_JOYBALLMOTION};

}  // namespace

Gamepads::~Gamepads() {
  for (const Pad& p : pads_) {
    if (p.controller) SDL_GameControllerClose(p.controller);
    if (p.raw) SDL_JoystickClose(p.raw);
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
  // The players look at the window, which need not have the focus (two people, one screen).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");  // Update reads them
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    desktop::Warn(std::string("no gamepads: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  for (Uint32 type : UnreadEvents) SDL_EventState(type, SDL_IGNORE);
  return true;
}

void Gamepads::Update() {
  if (started_) SDL_JoystickUpdate();
}

uint32_t Gamepads::MsUntilUpdate(uint32_t wait_ms) const {
  return started_ && SDL_NumJoysticks() > 0 ? std::min(wait_ms, PadReadIntervalMs) : wait_ms;
}

void Gamepads::Add(int device_index, bool as_controller) {
  Pad pad;
  if (as_controller) {
    pad.controller = SDL_GameControllerOpen(device_index);
    if (!pad.controller) return;
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
  } else {
    pad.raw = SDL_JoystickOpen(device_index);
    if (!pad.raw) return;
    pad.id = SDL_JoystickInstanceID(pad.raw);
  }
  if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == pad.id; })) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.raw) SDL_JoystickClose(pad.raw);
    return;
  }
  if (pad.raw) {
    // Once for each model in a run: a loose cable reconnects the same pad many times.
    char model[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad.raw), model, sizeof model);
    if (warned_models_.insert(model).second) {
      const char* name = SDL_JoystickName(pad.raw);
      desktop::Warn("gamepad \"" + std::string(name ? name : "?") +
                    "\" has no known mapping: its buttons 0 and 1 act as A and B");
    }
  }
  pads_.push_back(pad);
  core_.PadConnected(pad.id);
}

void Gamepads::Remove(SDL_JoystickID id) {
  // Changes of this pass come first, so that the release is the last word.
  EndOfPass();
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  if (it == pads_.end()) return;
  core_.PadDisconnected(id);
  if (it->controller) SDL_GameControllerClose(it->controller);
  if (it->raw) SDL_JoystickClose(it->raw);
  pads_.erase(it);
}

bool Gamepads::IsRaw(SDL_JoystickID id) const {
  return std::any_of(pads_.begin(), pads_.end(),
                     [id](const Pad& p) { return p.id == id && p.raw != nullptr; });
}

bool Gamepads::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Add(e.cdevice.which, true);
      return true;
    case SDL_JOYDEVICEADDED:
      // A pad with a mapping comes again as a controller.
      if (!SDL_IsGameController(e.jdevice.which)) Add(e.jdevice.which, false);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
      Remove(e.type == SDL_CONTROLLERDEVICEREMOVED ? e.cdevice.which : e.jdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto b = ControllerButton(e.cbutton.button)) {
        batch_.Add({e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN});
      }
      return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // A controller's buttons come as controller events; only raw pads are read here.
      if (IsRaw(e.jbutton.which)) {
        if (const auto b = host::pads::RawButton(e.jbutton.button)) {
          batch_.Add({e.jbutton.which, *b, e.type == SDL_JOYBUTTONDOWN});
        }
      }
      return true;
    default:
      return false;
  }
}

void Gamepads::EndOfPass() {
  for (const host::pads::ButtonChange& c : batch_.Take()) input_.PadButton(c.pad, c.button, c.down);
}

}  // namespace sdlhost
