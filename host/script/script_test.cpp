/*
 * Runs ParseScript on short scripts and checks the flat steps or the error text it gives back.
 * Nothing is played, so the order of keys and pads is judged from the parsed steps alone. The
 * tests share no state, since each parses its own text.
 */
#include "host/script/script.h"

#include <gtest/gtest.h>

namespace script {
namespace {

// The messages are compared whole, so a change of wording in the parser must be made here too.
// Some pad cases need state kept from line to line: with one connect and two disconnects of pad 1,
// the third line fails because the second has already taken the pad away.
TEST(Script, BadLinesAreNamedByFileAndLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait 10\nfly away\n", "s.txt:2: unknown command 'fly'"},
      {"press hyper\n", "s.txt:1: unknown key 'hyper'"},
      {"wait ten\n", "s.txt:1: wait needs milliseconds"},
      {"mouse 0 3\n", "s.txt:1: position out of range"},
      {"button left sideways\n", "s.txt:1: button NAME down|up"},
      {"wait-text x timeout=soon\n", "s.txt:1: timeout= needs milliseconds"},
      {"shot ../x\n", "s.txt:1: shot needs one plain file name"},
      {"wait-graphics now\n", "s.txt:1: wait-graphics takes no text"},
      {"pad 0 connect\n", "s.txt:1: pad needs a pad number from 1 to 8"},
      {"pad 9 connect\n", "s.txt:1: pad needs a pad number from 1 to 8"},
      {"pad 1 connect wireless\n", "s.txt:1: pad N connect [unmapped]"},
      {"pad 1 connect\npad 1 button guide down\n", "s.txt:2: unknown pad button 'guide'"},
      {"pad 1 connect\npad 1 button a pressed\n", "s.txt:2: pad N button NAME down|up"},
      {"pad 1 connect\npad 1 shake\n", "s.txt:2: pad N connect|disconnect|button"},
      {"pad 1 button a down\n", "s.txt:1: pad 1 is not connected"},
      {"pad 1 connect\npad 1 disconnect\npad 1 disconnect\n", "s.txt:3: pad 1 is not connected"},
      {"pad 2 connect\npad 2 connect unmapped\n", "s.txt:2: pad 2 is connected already"},
      {"pad 1 connect unmapped\npad 1 button x down\n",
       "s.txt:2: an unmapped pad has only the buttons a and b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseScript(c.text, "s.txt").error, c.error) << c.text;
}

TEST(Script, CommentsBlankLinesAndTaps) {
  const ParseResult r = ParseScript("# a comment\n\ntap space\n", "s.txt");
  ASSERT_EQ(r.error, "");
  // A tap is one line but three steps: down, a hold of 30 ms, up.
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.steps[0].kind, StepKind::KeyDown);
  EXPECT_EQ(r.steps[1].kind, StepKind::Wait);
  EXPECT_EQ(r.steps[1].ms, TapHoldMs);
  EXPECT_EQ(r.steps[2].kind, StepKind::KeyUp);
  // The comment and the blank line give no steps but still count as lines.
  EXPECT_EQ(r.steps[0].line, 3);
}

TEST(Script, PadCommands) {
  const ParseResult r = ParseScript(
      "pad 2 connect\npad 3 connect unmapped\npad 2 button left down\npad 2 button start up\n"
      "pad 3 disconnect\n",
      "s.txt");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.steps.size(), 5u);
  EXPECT_EQ(r.steps[0].kind, StepKind::PadConnect);
  EXPECT_EQ(r.steps[0].pad, 2);
  EXPECT_FALSE(r.steps[0].unmapped);
  EXPECT_TRUE(r.steps[1].unmapped);
  EXPECT_EQ(r.steps[2].kind, StepKind::PadButton);
  EXPECT_EQ(r.steps[2].pad_button, host::pads::Button::Left);
  EXPECT_TRUE(r.steps[2].down);
  EXPECT_EQ(r.steps[3].pad_button, host::pads::Button::Start);
  EXPECT_FALSE(r.steps[3].down);
  EXPECT_EQ(r.steps[4].kind, StepKind::PadDisconnect);
  EXPECT_EQ(r.steps[4].pad, 3);
}

TEST(Script, TypeUsesShiftForCapitalsAndDesktopInputForUmlauts) {
  const ParseResult r = ParseScript("type A \xC3\xA4\n", "s.txt");
  ASSERT_EQ(r.error, "");
  // Shift down, A down (shifted), wait, A up, shift up; wait; space tap; wait; the umlaut.
  ASSERT_GE(r.steps.size(), 5u);
  EXPECT_EQ(r.steps[0].kind, StepKind::KeyDown);
  // Step 0 presses Shift, so the A, at set-1 position 0x1E, comes second.
  EXPECT_EQ(r.steps[1].key.make_code, 0x1E);
  EXPECT_TRUE(r.steps[1].shift);
  const Step& last = r.steps.back();
  // The umlaut arrives as two UTF-8 bytes, C3 A4, and leaves as a single character step with no
  // key.
  EXPECT_EQ(last.kind, StepKind::Keystroke);
  EXPECT_EQ(last.character, 0x84) << "a with diaeresis in code page 437";
}

TEST(Script, WaitTextComparesInCodePage437AndTakesATimeout) {
  const ParseResult r = ParseScript("wait-text \xE2\x86\x93 71% timeout=500\n", "s.txt");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.steps.size(), 1u);
  // The arrow's three UTF-8 bytes become the one byte 0x19, and timeout=500 is taken off the end
  // instead of being part of the text.
  EXPECT_EQ(r.steps[0].text, "\x19 71%");
  EXPECT_EQ(r.steps[0].ms, 500);
  // Without timeout= the step gets the default of 600000 ms, ten minutes.
  EXPECT_EQ(ParseScript("wait-text x\n", "s").steps[0].ms, DefaultWaitTimeoutMs);
}

}  // namespace
}  // namespace script
