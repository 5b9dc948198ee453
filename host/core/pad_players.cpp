/*
 * Turns pad button changes into key and mouse actions, appended to the caller's list. A press is
 * translated by the pad's seat and the current screen, then recorded in the seat as held; the
 * release replays that record. Both seats are searched for holders, so an input shared by several
 * buttons goes down once and comes up with the last of them. Pointer moves are sent at once and
 * never held.
 */
#include "host/core/pad_players.h"

#include <algorithm>

#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"

namespace host::pads {

namespace {

bool IsFaceButton(Button b) {
  return b == Button::A || b == Button::B || b == Button::X || b == Button::Y;
}

// Two actions stand for the same key or mouse button, whichever way they go.
bool SameInput(const Action& a, const Action& b) {
  // `down` is left out so that a stored press matches its release.
  return a.kind == b.kind && a.scan_code == b.scan_code && a.grey == b.grey &&
         a.mouse_button == b.mouse_button;
}

}  // namespace

PadPlayers::Seat* PadPlayers::SeatOf(PadId pad) {
  for (Seat& seat : seats_) {
    if (seat.taken && seat.pad == pad) return &seat;
  }
  return nullptr;
}

int PadPlayers::PlayerOf(PadId pad) const {
  for (int i = 0; i < Players; ++i) {
    if (seats_[i].taken && seats_[i].pad == pad) return i + 1;
  }
  return 0;
}

int PadPlayers::Connect(PadId pad) {
  // Connecting a seated pad again keeps its seat and what it holds.
  if (const int player = PlayerOf(pad)) return player;
  for (int i = 0; i < Players; ++i) {
    if (!seats_[i].taken) {
      seats_[i] = Seat{pad, true, {}};
      return i + 1;
    }
  }
  return 0;
}

void PadPlayers::Disconnect(PadId pad, std::vector<Action>& out) {
  Seat* seat = SeatOf(pad);
  if (seat == nullptr) return;
  // Everything is released before the seat is freed, as HoldersOf also counts holds in free seats.
  for (int b = 0; b < ButtonCount; ++b) Release(*seat, static_cast<Button>(b), out);
  seat->taken = false;
}

int PadPlayers::HoldersOf(const Action& action) const {
  int n = 0;
  for (const Seat& seat : seats_) {
    for (const Held& h : seat.held) n += h.active && SameInput(h.action, action);
  }
  return n;
}

void PadPlayers::Hold(Seat& seat, Button button, const Action& action, std::vector<Action>& out) {
  Held& held = seat.held[static_cast<int>(button)];
  if (held.active) return;
  // Counted before this button is marked, or it would find itself and the press would never be
  // sent.
  if (HoldersOf(action) == 0) out.push_back(action);
  held = Held{true, action};
}

void PadPlayers::Release(Seat& seat, Button button, std::vector<Action>& out) {
  Held& held = seat.held[static_cast<int>(button)];
  if (!held.active) return;
  // Cleared first, so that the count below covers only the other holders.
  held.active = false;
  if (HoldersOf(held.action) == 0) {
    Action up = held.action;
    up.down = false;
    out.push_back(up);
  }
}

void PadPlayers::ButtonChanged(PadId pad, Button button, bool down, const Screen& screen,
                               std::vector<Action>& out) {
  Seat* seat = SeatOf(pad);
  if (seat == nullptr) return;  // a pad beyond the two players
  // The screen plays no part in a release: an A pressed as Y at the quit prompt releases Y even if
  // the prompt has gone.
  if (!down) return Release(*seat, button, out);
  Press(*seat, seat == &seats_[0], button, screen, out);
}

void PadPlayers::Press(Seat& seat, bool first_player, Button button, const Screen& screen,
                       std::vector<Action>& out) {
  if (first_player) {
    uint8_t scan_code = 0;
    bool grey = false;
    // Tested before the face buttons, which would otherwise make A and B Space.
    if (screen.quit_prompt && (button == Button::A || button == Button::B)) {
      scan_code = button == Button::A ? pc::scan::Y : pc::scan::N;
    } else if (IsFaceButton(button)) {
      scan_code = pc::scan::Space;
    } else if (button == Button::Up || button == Button::Down) {
      scan_code = button == Button::Up ? pc::scan::Up : pc::scan::Down;
      grey = true;  // the arrow keys, not the keypad's
    } else if (button == Button::Start) {
      scan_code = pc::scan::Enter;
    } else if (button == Button::Back) {
      scan_code = pc::scan::Esc;
    } else {
      return;
    }
    return Hold(seat, button, Action::Key(scan_code, true, grey), out);
  }
  if (IsFaceButton(button)) return Hold(seat, button, Action::Mouse(pc::LeftButton, true), out);
  if (!screen.graphics_mode) Point(button, out);
}

void PadPlayers::Point(Button button, std::vector<Action>& out) {
  switch (button) {
    case Button::Up:
      target_row_ = 0;
      break;
    case Button::Down:
      target_row_ = 1;
      break;
    case Button::Left:
      // Lifts the initial row -1 to 0 but keeps row 1: Right as the first move points at Computer,
      // and after Down at the skill's up arrow.
      target_row_ = std::max(target_row_, 0);
      target_column_ = 0;
      break;
    case Button::Right:
      target_row_ = std::max(target_row_, 0);
      target_column_ = 1;
      break;
    default:
      return;
  }
  // Each case that gets here has set the row to 0 or 1, so -1 is never used as an index.
  const Cell grid[2][2] = {{targets_.human, targets_.computer},
                           {targets_.skill_down, targets_.skill_up}};
  out.push_back(Action::PointAt(grid[target_row_][target_column_]));
}

}  // namespace host::pads
