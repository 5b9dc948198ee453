/*
 * Checks the script writer against the parser: a line is written from known input, run through
 * ParseScript, and the resulting step is compared with that input. OnlyStep does this for single
 * lines, while the pad lines are joined into one script. A second test feeds the parser malformed
 * commands and expects an error for each.
 */
#include "host/script/script_writer.h"

#include <gtest/gtest.h>

#include "host/script/script.h"
#include "pc/mouse/mouse_driver.h"

namespace script {
namespace {

// Adds the newline that the writer leaves out. The checks here don't stop the test, so an empty
// parse returns a default Step instead of calling front() on an empty vector.
Step OnlyStep(const std::string& line) {
  const ParseResult parsed = ParseScript(line + "\n", "t");
  EXPECT_EQ(parsed.error, "") << line;
  EXPECT_EQ(parsed.steps.size(), 1u) << line;
  return parsed.steps.empty() ? Step{} : parsed.steps.front();
}

// Every line a recording writes parses back to the input it stands for.
TEST(ScriptWriter, EveryLineParsesBackToItsInput) {
  struct KeyCase {
    pc::KeyPosition key;
    bool down, from_text;
  };
  const KeyCase keys[] = {{{0x1E, false}, true, true},    // a, its character as text
                          {{0x48, true}, true, false},    // the grey Up
                          {{0x27, false}, false, false},  // ; has no name: by its code
                          {{0x35, true}, true, true},     // the keypad's grey /
                          {{0x1D, false}, true, false}};  // Ctrl
  // The third case, for example, is written as "release code-27" and the fourth as "press code-e35
  // text"; both have to come back with the same position and grey flag.
  for (const KeyCase& k : keys) {
    const std::string line = KeyLine(k.key, k.down, k.from_text);
    const Step step = OnlyStep(line);
    EXPECT_EQ(step.kind, k.down ? StepKind::KeyDown : StepKind::KeyUp) << line;
    EXPECT_EQ(step.key.Position(), k.key) << line;
    EXPECT_EQ(step.from_text, k.from_text) << line;
  }
  // The parser splits microseconds into whole milliseconds and a rest: 1234567 = 1234 * 1000 +
  // 567.
  const Step wait = OnlyStep(WaitLine(1'234'567));
  EXPECT_EQ(wait.ms, 1234);
  EXPECT_EQ(wait.extra_us, 567);
  EXPECT_EQ(WaitLine(0), "");
  // A lone space must survive behind the space that separates the command from its text, so the
  // parser may not trim the line.
  const Step text = OnlyStep(TextLine(" "));
  EXPECT_EQ(text.kind, StepKind::Text);
  EXPECT_EQ(text.text, " ");
  // Covers the four combinations, with "locks none" for both off. The step carries caps lock in
  // down and num lock in shift.
  for (bool caps : {false, true}) {
    for (bool num : {false, true}) {
      const Step locks = OnlyStep(LocksLine(caps, num));
      EXPECT_EQ(locks.kind, StepKind::Locks);
      EXPECT_EQ(locks.down, caps);
      EXPECT_EQ(locks.shift, num);
    }
  }
  // The two forms parse differently: with Ctrl already held it is a step kind of its own,
  // otherwise a press of the break key.
  EXPECT_EQ(OnlyStep(CtrlBreakLine(true)).kind, StepKind::BreakHeld);
  EXPECT_TRUE(OnlyStep(CtrlBreakLine(false)).key.is_break);
  const Step pointer = OnlyStep(PointerLine(639, 479));
  EXPECT_EQ(pointer.kind, StepKind::MouseMove);
  EXPECT_EQ(pointer.x, 639);
  const Step button = OnlyStep(ButtonLine(pc::RightButton, true));
  EXPECT_EQ(button.button, pc::RightButton);
  EXPECT_TRUE(button.down);
  const ParseResult pads =
      ParseScript(PadConnectLine(2) + "\n" + PadButtonLine(2, host::pads::Button::Start, true) +
                      "\n" + PadDisconnectLine(2) + "\n",
                  "t");
  // These two checks stop the test on failure, as steps[1] below may be read only if all three
  // lines were parsed.
  ASSERT_EQ(pads.error, "");
  ASSERT_EQ(pads.steps.size(), 3u);
  EXPECT_EQ(pads.steps[1].pad_button, host::pads::Button::Start);
  // A clock step keeps its seconds in the ms field, unscaled.
  const Step clock = OnlyStep(ClockLine(1'800'000'000));
  EXPECT_EQ(clock.kind, StepKind::Clock);
  EXPECT_EQ(clock.ms, 1'800'000'000);
}

// Only the presence of an error is checked, not its wording. The first entry is a script of two
// lines, refused as a whole.
TEST(ScriptWriter, TheNewCommandsRefuseWhatTheyCannotMean) {
  for (const char* bad :
       {"tap break\nclock 5\n", "clock -1\n", "clock 253402300800\n", "wait-us 1.5\n",
        "locks shift\n", "press code-00\n", "press code-80\n", "press code-1\n", "press code-zz\n",
        "press a texts\n", "ctrl-break x\n"}) {
    EXPECT_NE(ParseScript(bad, "t").error, "") << bad;
  }
}

}  // namespace
}  // namespace script
