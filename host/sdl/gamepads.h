// Gamepads through SDL's game controller interface: SDL's mapping database (built in, plus
// SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE), pads plugged in and out at any
// time, any number of them. Which player a pad plays for and what its buttons do is the host
// core's business (host/core/pad_players.h); this side turns SDL's events into its calls.
//
// A joystick without a mapping plays with its raw buttons 0 and 1 as A and B, after one
// warning line on standard error. Sticks, triggers and hats are not read (their events are
// switched off, so a faulty stick cannot flood the event queue), and a pass of the event loop
// hands on at most a press and a release per pad button.
#pragma once

#include <SDL.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/core/host_core.h"
#include "host/core/host_input.h"
#include "host/core/pad_batch.h"

namespace sdlhost {

// The buttons of SDL's game controller layout that the players use.
inline constexpr std::array<std::pair<host::pads::Button, SDL_GameControllerButton>,
                            host::pads::ButtonCount>
    ControllerButtons{{
        {host::pads::Button::A, SDL_CONTROLLER_BUTTON_A},
        {host::pads::Button::B, SDL_CONTROLLER_BUTTON_B},
        {host::pads::Button::X, SDL_CONTROLLER_BUTTON_X},
        {host::pads::Button::Y, SDL_CONTROLLER_BUTTON_Y},
        {host::pads::Button::Back, SDL_CONTROLLER_BUTTON_BACK},
        {host::pads::Button::Start, SDL_CONTROLLER_BUTTON_START},
        {host::pads::Button::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {host::pads::Button::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {host::pads::Button::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {host::pads::Button::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    }};

class Gamepads {
 public:
  // Buttons go to the game through `input`'s rules (none while the intro plays).
  Gamepads(host::HostCore& core, host::HostInput& input) : core_(core), input_(input) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controller subsystem; false (with SDL's reason on standard error) when
  // it cannot start, and the game runs on without pads.
  bool Start();

  // Reads the pads (and notices pads plugged in or out) into SDL's event queue. SDL would do
  // it at every look at its queue, and its wait for events then polls every millisecond while
  // any pad is plugged in; the event loop calls this once a pass instead.
  void Update();
  // How long the event loop may sleep before the pads are read again: without a pad, as long
  // as it likes.
  uint32_t MsUntilUpdate(uint32_t wait_ms) const;

  // One event of the event loop's pass; true when it was a pad's.
  bool Handle(const SDL_Event& e);
  // The end of a pass: hands on the pass's button changes.
  void EndOfPass();

 private:
  struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* raw = nullptr;  // a joystick without a mapping
  };

  void Add(int device_index, bool as_controller);
  void Remove(SDL_JoystickID id);
  bool IsRaw(SDL_JoystickID id) const;

  host::HostCore& core_;
  host::HostInput& input_;
  host::pads::ButtonChangeBatch batch_;
  std::vector<Pad> pads_;
  std::set<std::string> warned_models_;  // the unmapped pads' GUIDs warned of
  bool started_ = false;
};

}  // namespace sdlhost
