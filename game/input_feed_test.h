// For the game's tests: the test machine with a feed of input steps that run while the game
// polls, as a player would act while the game waits. Each step runs at a yield
// of the game's polling and may hold until its condition is met; when the feed is used up and
// the game still waits, the test fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/cycle/players.h"
#include "game/input/keyboard.h"
#include "game/input/mouse.h"
#include "game/test_machine.h"
#include "pc/keyboard/bios_keystrokes.h"
#include "pc/keyboard/key_entry.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/video/colours.h"

namespace game::testing {

struct OutOfInput : std::runtime_error {
  OutOfInput() : std::runtime_error("the game still waits but the input feed is used up") {}
};

class InputFeedTest : public ::testing::Test {
 public:
  static constexpr int IdleYieldsAllowed = 20000;
  static constexpr int StepYieldsAllowed = 200000;
  static constexpr int64_t PauseGapUs = 50'000;  // longer than any run of polling yields

  InputFeedTest() {
    rig.on_yield = [this] { OnYield(); };
  }
  // Back to how each GameCycle meets the text screens: black and empty, cursor at home and
  // visible, mouse cursor hidden, no key pending, the outputs cleared.
  void FreshStart() {
    {
      auto lock = machine.video.Lock();
      machine.video.SetModeLocked(pc::VideoMode::Text80x25);
    }
    machine.console.TextBackground(pc::colour::Black);
    machine.console.ClrScr();
    machine.keyboard.ClearBuffer();
    if (machine.mouse.CursorShown()) machine.mouse.HideCursor();
    MouseShown = false;
    game::Setup = Players{};
    pauses_ = 0;
  }

  // --- input steps, run in order while the game polls ---
  void Then(std::function<bool()> step) { steps_.push_back(std::move(step)); }
  void Do(std::function<void()> action) {
    Then([action] {
      action();
      return true;
    });
  }
  // Keys go in by position, through the BIOS keyboard table, as every host's keys do.
  void Press(uint8_t code, bool grey = false) {
    Do([=, this] { keys.KeyDown({code, grey}); });
  }
  void Release(uint8_t code, bool grey = false) {
    Do([=, this] { keys.KeyUp({code, grey}); });
  }
  // Held for a while, as a finger does. The machine would keep a quicker press for the game,
  // but the tests type ahead of the screens: at a typist's pace, a key meant for the next
  // prompt does not arrive before the flush that the prompt begins with.
  void Tap(uint8_t code, bool grey = false) {
    Press(code, grey);
    WaitMs(TapHoldMs);
    Release(code, grey);
  }
  void WaitMs(int64_t ms) {
    auto until = std::make_shared<int64_t>(-1);
    Then([this, until, ms] {
      if (*until < 0) *until = clock.NowUs() + ms * 1000;
      return clock.NowUs() >= *until;
    });
  }
  // Characters that a US keyboard types (Enter as '\r'), each a tap, with Shift where needed.
  void Type(std::string_view text) {
    for (char c : text) {
      const auto typed = pc::UsKeyFor(static_cast<uint8_t>(c));
      ASSERT_TRUE(typed) << "no key types " << int(c);
      if (typed->shift) Press(pc::scan::LeftShift);
      Tap(typed->key.make_code);
      if (typed->shift) Release(pc::scan::LeftShift);
    }
  }
  void Arrow(uint8_t code) { Tap(code, true); }
  void Mouse(int column, int row) {
    Do([=, this] {
      machine.mouse.MoveTo(DriverPixelsPerCell * (column - 1), DriverPixelsPerCell * (row - 1));
    });
  }
  void MousePx(int x, int y) {
    Do([=, this] { machine.mouse.MoveTo(x, y); });
  }
  void Button(uint16_t button, bool down) {
    Do([=, this] { machine.mouse.SetButton(button, down); });
  }
  void WaitText(std::string text) {
    Then([this, text] { return ScreenHas(text); });
  }
  // Lets a number of polling yields pass, so the game sees a state for more than one pass.
  void Idle(int yields) {
    auto left = std::make_shared<int>(yields);
    Then([left] { return --*left <= 0; });
  }
  void Capture(pc::VideoState* into) {
    Do([this, into] { *into = Screen(); });
  }

  // --- the screen ---
  pc::VideoState Screen() {
    pc::VideoState s;
    machine.video.Snapshot(s);
    return s;
  }
  bool ScreenHas(std::string_view text) {
    const pc::VideoState s = Screen();
    for (int row = 1; row <= pc::TextRows; ++row)
      if (RowText(s, row).find(text) != std::string::npos) return true;
    return false;
  }
  // The screen's rows with their numbers, for failure messages.
  std::string ScreenDump() {
    const pc::VideoState s = Screen();
    std::string out;
    for (int row = 1; row <= pc::TextRows; ++row)
      out += std::to_string(row) + ": " + RowText(s, row) + "\n";
    return out;
  }
  // Runs a screen of the game; a wait that the input never ends fails with the screen shown.
  template <typename Screen>
  void RunScreen(Screen screen) {
    try {
      screen();
    } catch (const OutOfInput& e) {
      ADD_FAILURE() << e.what() << ", screen:\n" << ScreenDump();
    }
  }
  // Row `row` (from 1) without trailing blanks.
  static std::string RowText(const pc::VideoState& s, int row) {
    std::string text;
    for (int c = 0; c < pc::TextColumns; ++c)
      text += static_cast<char>(s.Cell(c, row - 1).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Attributes of columns first..last (from 1) of a row, one each.
  static std::vector<uint8_t> Attributes(const pc::VideoState& s, int row, int first, int last) {
    std::vector<uint8_t> out;
    for (int c = first; c <= last; ++c) out.push_back(s.Cell(c - 1, row - 1).attribute);
    return out;
  }
  // Checks that the text stands at (column, row) in one attribute.
  static void ExpectText(const pc::VideoState& s, int column, int row, std::string_view text,
                         uint8_t attribute) {
    for (size_t i = 0; i < text.size(); ++i) {
      const pc::TextCell& cell = s.Cell(column - 1 + static_cast<int>(i), row - 1);
      EXPECT_EQ(cell.character, static_cast<uint8_t>(text[i]))
          << "column " << column + i << ", row " << row << " of \"" << text << "\"";
      EXPECT_EQ(cell.attribute, attribute)
          << "column " << column + i << ", row " << row << " of \"" << text << "\"";
    }
  }

  // Machine-time pauses longer than any polling (the skill steps' tones).
  int PausesSeen() const { return pauses_; }

  game::TestMachine rig;
  pc::ManualClock& clock = rig.clock;
  pc::Machine& machine = rig.machine;
  pc::KeyEntry keys{machine.keyboard};

 private:
  void OnYield() {
    if (clock.NowUs() - last_yield_us_ > PauseGapUs) ++pauses_;
    last_yield_us_ = clock.NowUs();
    if (steps_.empty()) {
      if (++idle_ > IdleYieldsAllowed) throw OutOfInput();
      return;
    }
    idle_ = 0;
    if (++front_yields_ > StepYieldsAllowed) throw OutOfInput();
    if (steps_.front()()) {
      steps_.pop_front();
      front_yields_ = 0;
    }
  }

  std::deque<std::function<bool()>> steps_;
  int idle_ = 0;
  int front_yields_ = 0;
  int pauses_ = 0;
  int64_t last_yield_us_ = 0;
};

}  // namespace game::testing
