// Gamepads as the players' own devices: which player a pad plays for, and what each of its
// buttons does, as key and mouse input for the host core to deliver. No SDL here: a host
// hands over pad connections and button changes and carries out the actions.
//
// Pads take players in the order they connect: the first Player 1, the second Player 2; a pad
// connected later takes the lowest player without a pad, or none (its buttons do nothing).
//   Player 1's pad: any face button is Space; the D-pad's up and down are the arrow keys; Start
//     is Enter; Back is Esc. While the race's quit prompt stands (host/core/game_view.h says
//     how the core knows), A answers Y and B answers N.
//   Player 2's pad: any face button is the left mouse button; in text mode (the setup screen)
//     the D-pad points at the words Human and Computer (left, right) and at the skill arrows
//     (down row), so that A chooses as a click would.
// A key or button stays down while any pad button holds it; a pad that goes away releases
// what it held.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/events/pad_buttons.h"

namespace host::pads {

// A text cell (column, row from 1) that a click chooses on.
struct Cell {
  int column = 0, row = 0;
};
// What a pad asks of the machine. Key: a key position (scan code set 1, `grey` for the E0h
// keys) goes down or up. MouseButton: a driver button bit goes down or up. PointAt: the
// pointer moves over text cell (column, row), both from 1.
struct Action {
  enum class Kind : uint8_t { Key, MouseButton, PointAt };
  Kind kind = Kind::Key;
  uint8_t scan_code = 0;
  bool grey = false;
  uint16_t mouse_button = 0;
  bool down = false;
  int column = 0, row = 0;

  static Action Key(uint8_t scan_code, bool down, bool grey = false) {
    return {Kind::Key, scan_code, grey, 0, down, 0, 0};
  }
  static Action Mouse(uint16_t button, bool down) {
    return {Kind::MouseButton, 0, false, button, down, 0, 0};
  }
  static Action PointAt(Cell cell) {
    return {Kind::PointAt, 0, false, 0, false, cell.column, cell.row};
  }

  bool operator==(const Action&) const = default;
};

// The setup screen's click targets as Player 2's D-pad reaches them: the two words on the
// upper row, the skill's down and up arrows on the lower one.
struct PointerTargets {
  Cell human, computer, skill_down, skill_up;
};

// What the pads' meaning depends on: the screen's mode and whether the quit prompt stands.
struct Screen {
  bool graphics_mode = false;
  bool quit_prompt = false;
};

class PadPlayers {
 public:
  static constexpr int Players = 2;

  explicit PadPlayers(PointerTargets targets) : targets_(targets) {}

  // The player (1 or 2) the pad now plays for, or 0 when both have a pad.
  int Connect(PadId pad);
  // Releases whatever the pad held.
  void Disconnect(PadId pad, std::vector<Action>& out);
  // The player a connected pad plays for, 0 for none.
  int PlayerOf(PadId pad) const;

  // `screen`: what the game shows as the button changes.
  void ButtonChanged(PadId pad, Button button, bool down, const Screen& screen,
                     std::vector<Action>& out);

 private:
  // What one held pad button put down, to be released with it.
  struct Held {
    bool active = false;
    Action action;
  };
  struct Seat {
    PadId pad = 0;
    bool taken = false;
    std::array<Held, ButtonCount> held{};
  };

  void Press(Seat& seat, bool first_player, Button button, const Screen& screen,
             std::vector<Action>& out);
  void Release(Seat& seat, Button button, std::vector<Action>& out);
  void Point(Button button, std::vector<Action>& out);
  // Puts `action` down for `seat`'s button unless another pad button already holds it.
  void Hold(Seat& seat, Button button, const Action& action, std::vector<Action>& out);
  int HoldersOf(const Action& action) const;
  Seat* SeatOf(PadId pad);

  PointerTargets targets_;
  std::array<Seat, Players> seats_{};
  int target_row_ = -1, target_column_ = 0;  // Player 2's pointer; row -1 before the first move
};

}  // namespace host::pads
