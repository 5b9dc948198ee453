#include "host/core/host_input.h"

#include <gtest/gtest.h>

#include "host/core/last_line.h"
#include "host/events/exit_codes.h"
#include "pc/clock/manual_clock.h"
#include "pc/keyboard/scan_codes.h"

namespace host {
namespace {

namespace scan = pc::scan;
using events::KeyEvent;

class NoPrograms final : public pc::ProgramRunner {
 public:
  int Run(const std::string&, const std::string&) override { return 0; }
};

class StandInIntro final : public IntroControl {
 public:
  bool Playing() const override { return playing; }
  void Skip() override { skipped = true; }
  bool playing = true;
  bool skipped = false;
};

struct HostInputTest : ::testing::Test {
  pc::ManualClock clock;
  NoPrograms programs;
  HostCore core{clock, programs, "/farm"};
  pc::Machine& machine = core.Machine();
  HostInput input{core};

  static KeyEvent Key(uint8_t code, bool down, std::string label = "", std::string text = "") {
    KeyEvent k;
    k.down = down;
    k.position = {code, false};
    k.label = std::move(label);
    k.text = std::move(text);
    return k;
  }
  std::vector<pc::Keystroke> Typed() {
    std::vector<pc::Keystroke> out;
    while (!machine.keyboard.BufferEmpty()) out.push_back(machine.keyboard.PopKeystroke());
    return out;
  }
};

// A letter goes in by its cap (the Z of a German keyboard sits where a US keyboard has Y), any
// other key where it sits; what a key brings as text is typed with the key's scan code.
TEST_F(HostInputTest, LettersByTheirCapOtherKeysByTheirPlace) {
  struct Case {
    KeyEvent key;
    pc::Keystroke typed;
  };
  const Case cases[] = {
      {Key(scan::Y, true, "z", "z"), {'z', scan::Z}},
      {Key(scan::Z, true, "Y", "Y"), {'Y', scan::Y}},
      {Key(scan::Digit0, true, "0", "="), {'=', scan::Digit0}},
      {Key(scan::Space, true, " ", " "), {' ', scan::Space}},
      {Key(scan::Enter, true, "", "Enter"), {'\r', scan::Enter}},  // a name, not a character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(input.Key(c.key), HostInput::KeyOutcome::Game);
    const std::vector<pc::Keystroke> typed = Typed();
    ASSERT_EQ(typed.size(), 1u) << c.key.label;
    EXPECT_EQ(typed[0], c.typed) << c.key.label;
    input.Key(Key(c.key.position.make_code, false, c.key.label));
  }
  // A character without a key of a PC keyboard comes as text alone; a key without one and
  // without text is nobody's.
  EXPECT_EQ(input.Key(Key(0, true, "", "\xC3\xA4")), HostInput::KeyOutcome::Game);
  EXPECT_EQ(Typed(), (std::vector<pc::Keystroke>{{0x84, 0}}));
  EXPECT_EQ(input.Key(Key(0, true, "", "Meta")), HostInput::KeyOutcome::None);
  EXPECT_TRUE(Typed().empty());
}

// Ctrl with the Pause key is Ctrl+Break in every host; Pause without Ctrl, or Ctrl going up, is
// no break.
TEST_F(HostInputTest, CtrlWithPauseIsCtrlBreak) {
  KeyEvent pause;
  pause.pause_key = true;
  EXPECT_EQ(input.Key(pause), HostInput::KeyOutcome::None);
  EXPECT_FALSE(machine.keyboard.TakeBreak());
  pause.modifiers.ctrl = true;
  pause.down = false;
  input.Key(pause);
  EXPECT_FALSE(machine.keyboard.TakeBreak());
  input.Key(Key(scan::Ctrl, true));
  pause.down = true;
  EXPECT_EQ(input.Key(pause), HostInput::KeyOutcome::Break);
  EXPECT_TRUE(machine.keyboard.TakeBreak());
}

// A lost focus lets go of every key and button still held, and of nothing twice.
TEST_F(HostInputTest, ALostFocusReleasesWhatIsHeld) {
  // The game's looks and pauses, each press seen before the next event comes through.
  const auto game_looks = [this] {
    for (int round = 0; round < 8; ++round) {
      machine.keyboard.ReadPort60();
      machine.mouse.Status();
      machine.keyboard.ProgramWaits(pc::GameWait::Delay);
      machine.mouse.ProgramWaits(pc::GameWait::Delay);
    }
  };
  input.Key(Key(scan::Space, true, " ", " "));
  input.Key(Key(scan::LeftShift, true));
  input.Key(Key(scan::LeftShift, false));
  input.Button(pc::LeftButton, true);
  game_looks();
  ASSERT_EQ(machine.mouse.Status().buttons, pc::LeftButton);
  input.FocusLost();
  game_looks();
  EXPECT_EQ(machine.keyboard.ReadPort60(), scan::Space | 0x80) << "Space went up last";
  EXPECT_EQ(machine.mouse.Status().buttons, 0);
  machine.keyboard.ReadPort60();
  input.FocusLost();
  bool news = true;
  machine.keyboard.ReadPort60(&news);
  EXPECT_FALSE(news) << "nothing was held the second time";
}

// While the host's own intro plays, Esc, Enter, Space, a click or a pad button skips it, and
// nothing reaches the game.
TEST_F(HostInputTest, TheIntroTakesOnlyItsSkipKeys) {
  StandInIntro intro;
  HostInput with_intro{core, &intro};
  for (uint8_t code : {scan::A, scan::Tab}) {
    EXPECT_EQ(with_intro.Key(Key(code, true)), HostInput::KeyOutcome::Intro);
    EXPECT_FALSE(intro.skipped);
  }
  for (uint8_t code : {scan::Esc, scan::Enter, scan::Space}) {
    intro.skipped = false;
    with_intro.Key(Key(code, false));
    EXPECT_FALSE(intro.skipped) << "a key going up";
    with_intro.Key(Key(code, true));
    EXPECT_TRUE(intro.skipped) << int(code);
  }
  intro.skipped = false;
  with_intro.Button(pc::LeftButton, true);
  EXPECT_TRUE(intro.skipped);
  intro.skipped = false;
  with_intro.PadButton(7, pads::Button::Y, true);
  EXPECT_TRUE(intro.skipped);
  EXPECT_TRUE(Typed().empty());
  EXPECT_EQ(machine.mouse.Status().buttons, 0);
}

// What every host reports of the game's end beside its exit code.
TEST(LastWords, TheBreakMarkGoesTheLineStays) {
  EXPECT_EQ(LastWords(exit_codes::Ended, "Good bye"), "");
  EXPECT_EQ(LastWords(exit_codes::Break, "Player 1, enter your name: an^C"),
            "Player 1, enter your name: an");
  EXPECT_EQ(LastWords(exit_codes::Break, "Continue? ^C"), "Continue?");
  EXPECT_EQ(LastWords(exit_codes::Failed, "cannot read GRUNZEL.CFG ^C"),
            "cannot read GRUNZEL.CFG ^C");
}

}  // namespace
}  // namespace host
