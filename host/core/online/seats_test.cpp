/*
 * Plays tables of inputs through Seats into a real HostCore and checks what the emulated mouse and
 * keyboard then show. Each step sets the screen mode, applies one input, lets the game's side poll
 * the devices, and compares the mouse buttons and port 60h. A second test follows a typed
 * character and a pointer position through to the machine. SeatsTest holds the core and what it
 * depends on, and is built anew for each case so that no held key or button carries over.
 */
#include "host/core/online/seats.h"

#include <gtest/gtest.h>

#include "pc/clock/manual_clock.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"

namespace host::online {
namespace {

namespace scan = pc::scan;

// HostCore needs a program runner, but these tests drive the devices directly, so running a
// program does nothing and reports 0.
class NoPrograms final : public pc::ProgramRunner {
 public:
  int Run(const std::string&, const std::string&) override { return 0; }
};

// Names for Step's `race` flag, so that a table row reads as the screen it plays on.
constexpr bool Text = false, Race = true;
constexpr uint8_t Nothing = 0;  // the keyboard's port before any key
// A key going up sends its make code with the break bit set, which tells a release from a press at
// the port.
constexpr uint8_t SpaceUp = scan::Space | scan::BreakBit;
const pc::KeyPosition Space{scan::Space, false};

// One input of one player on the screen `race` says, and what the machine shows after it:
// the mouse's buttons and the keyboard's port 60h.
struct Step {
  // The port keeps the last code it was given, so a step that must not touch the keyboard expects
  // the same value as the step before it. In the pads case the friend's A changes `buttons` to L
  // while `port60` stays at scan::Space.
  Player player;
  HandInput input;
  bool race;
  uint16_t buttons;
  uint8_t port60;
};

struct SeatsCase {
  const char* name;
  std::vector<Step> steps;
};

const Player One = Player::One, Two = Player::Two;

// The cases pair each press with a release on the same or the other kind of screen, since the mode
// decides only where a press goes. The two-button case also checks that Space stays down until
// both buttons are up.
std::vector<SeatsCase> Cases() {
  using H = HandInput;
  const uint16_t L = pc::LeftButton, R = pc::RightButton;
  return {
      {"the friend's Space in the race is Player 2's mouse button",
       {{Two, H::KeyDown(Space), Race, L, Nothing}, {Two, H::KeyUp(Space), Race, 0, Nothing}}},
      {"the friend's Space on a text screen is the keyboard's",
       {{Two, H::KeyDown(Space), Text, 0, scan::Space}, {Two, H::KeyUp(Space), Text, 0, SpaceUp}}},
      {"a Space pressed on a text screen goes up on the keyboard in the race",
       {{Two, H::KeyDown(Space), Text, 0, scan::Space}, {Two, H::KeyUp(Space), Race, 0, SpaceUp}}},
      {"a Space pressed in the race goes up on the mouse after it",
       {{Two, H::KeyDown(Space), Race, L, Nothing}, {Two, H::KeyUp(Space), Text, 0, Nothing}}},
      {"the inviter's Space is the keyboard's",
       {{One, H::KeyDown(Space), Race, 0, scan::Space}, {One, H::KeyUp(Space), Race, 0, SpaceUp}}},
      {"the inviter's click in the race is Space",
       {{One, H::MouseButton(L, true), Race, 0, scan::Space},
        {One, H::MouseButton(R, true), Race, 0, scan::Space},
        {One, H::MouseButton(L, false), Race, 0, scan::Space},
        {One, H::MouseButton(R, false), Race, 0, SpaceUp}}},
      {"the inviter's click on a text screen is a click",
       {{One, H::MouseButton(L, true), Text, L, Nothing},
        {One, H::MouseButton(L, false), Race, 0, Nothing}}},
      {"the inviter's click in the race goes up as Space on a text screen",
       {{One, H::MouseButton(L, true), Race, 0, scan::Space},
        {One, H::MouseButton(L, false), Text, 0, SpaceUp}}},
      {"the friend's click is a click anywhere",
       {{Two, H::MouseButton(R, true), Race, R, Nothing},
        {Two, H::MouseButton(R, false), Race, 0, Nothing},
        {Two, H::MouseButton(L, true), Text, L, Nothing}}},
      {"keys from both devices reach the one keyboard",
       {{One, H::KeyDown({scan::A, false}), Text, 0, scan::A},
        {Two, H::KeyDown({scan::B, false}), Text, 0, scan::B},
        {One, H::KeyUp({scan::A, false}), Text, 0, scan::A | scan::BreakBit}}},
      {"the inviter's pad is Player 1's, the friend's Player 2's",
       {{One, H::Pad(pads::Button::A, true), Race, 0, scan::Space},
        {Two, H::Pad(pads::Button::A, true), Race, L, scan::Space},
        {One, H::Pad(pads::Button::A, false), Race, L, SpaceUp},
        {Two, H::Pad(pads::Button::A, false), Race, 0, SpaceUp}}},
  };
}

struct SeatsTest {
  void Mode(bool race) {
    auto lock = machine.video.Lock();
    // Any mode other than Text80x25 counts as the race for Seats, so one graphics mode is enough
    // here.
    machine.video.SetModeLocked(race ? pc::VideoMode::Graphics640x480 : pc::VideoMode::Text80x25);
  }
  // The game's looks and pauses: each press is seen before the next event comes through.
  void GameLooks() {
    for (int round = 0; round < 8; ++round) {
      machine.keyboard.ReadPort60();
      machine.mouse.Status();
      machine.keyboard.ProgramWaits(pc::GameWait::Delay);
      machine.mouse.ProgramWaits(pc::GameWait::Delay);
    }
  }
  // The order of these members matters: `core` is built from `clock` and `programs`, and `machine`
  // refers into `core`, so each has to be declared after what it uses.
  pc::ManualClock clock;
  NoPrograms programs;
  HostCore core{clock, programs, "/farm"};
  pc::Machine& machine = core.Machine();
};

TEST(Seats, EachPlayersHandsPlayForTheirPig) {
  for (const SeatsCase& c : Cases()) {
    SeatsTest t;
    Seats seats(t.core);
    int n = 0;
    for (const Step& step : c.steps) {
      // The mode goes first because Seats reads it while applying the input.
      t.Mode(step.race);
      // The moment can be 1 for every step, as Apply looks only at the player and the input.
      seats.Apply({1, step.player, step.input});
      t.GameLooks();
      EXPECT_EQ(t.machine.mouse.Status().buttons, step.buttons) << c.name << ", step " << n;
      EXPECT_EQ(t.machine.keyboard.ReadPort60(), step.port60) << c.name << ", step " << n;
      ++n;
    }
  }
}

TEST(Seats, TypedTextAndThePointerReachTheMachine) {
  SeatsTest t;
  Seats seats(t.core);
  t.Mode(Text);
  seats.Apply({1, Two, HandInput::Text(U'\u00e4')});
  seats.Apply({1, One, HandInput::Pointer(PointerFractionUnits / 2, PointerFractionUnits / 4)});
  // The character ä has the code 0x84 in code page 437, the PC's own character set.
  EXPECT_EQ(t.machine.keyboard.PopKeystroke().character, 0x84);
  const pc::MouseStatus status = t.machine.mouse.Status();
  // Half of the mouse's 640 columns.
  EXPECT_EQ(status.x, 320);
  // 200 / 4 is 50, which falls in the cell of rows 48 to 55.
  EXPECT_EQ(status.y, 48);  // a quarter of the text mode's 200 rows, on a cell's top row
}

}  // namespace
}  // namespace host::online
