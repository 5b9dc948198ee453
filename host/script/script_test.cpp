#include "host/script/script.h"

#include <gtest/gtest.h>

namespace script {
namespace {

TEST(Script, BadLinesAreNamedByFileAndLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait 10\nfly away\n", "s.txt:2: unknown command 'fly'"},
      {"press hyper\n", "s.txt:1: unknown key 'hyper'"},
      {"wait ten\n", "s.txt:1: wait needs milliseconds 0..1000000000000"},
      {"mouse 0 3\n", "s.txt:1: mouse needs a column 1..80 and a row 1..60"},
      {"button left sideways\n", "s.txt:1: button NAME down|up"},
      {"wait-text x timeout=soon\n", "s.txt:1: timeout= needs milliseconds 0..1000000000000"},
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

// Every number has its range, checked in 64 bits before anything adds to it; names of shots
// are file names a player can type.
TEST(Script, NumbersOutsideTheirRangesAndUnwritableShotNamesAreRefused) {
  const std::string wait_error = "s.txt:1: wait needs milliseconds 0..1000000000000";
  const std::string timeout_error = "s.txt:1: timeout= needs milliseconds 0..1000000000000";
  const std::string mouse_error = "s.txt:1: mouse needs a column 1..80 and a row 1..60";
  const std::string pixel_error = "s.txt:1: mouse-px needs x 0..639 and y 0..479";
  const struct {
    std::string text, error;
  } cases[] = {
      {"wait 9223372036854775807\n", wait_error},
      {"wait 99999999999999999999\n", wait_error},
      {"wait 1000000000001\n", wait_error},
      {"wait -1\n", wait_error},
      {"wait 1e3\n", wait_error},
      {"wait nan\n", wait_error},
      {"wait inf\n", wait_error},
      {"wait-exit timeout=9223372036854775807\n", timeout_error},
      {"wait-text x timeout=-5\n", timeout_error},
      {"mouse 2147483648 1\n", mouse_error},
      {"mouse 81 1\n", mouse_error},
      {"mouse 1 61\n", mouse_error},
      {"mouse-px 4294967296 100\n", pixel_error},
      {"mouse-px 640 0\n", pixel_error},
      {"mouse-px 0 480\n", pixel_error},
      {"mouse-px -1 0\n", pixel_error},
      {std::string("shot a\0b\n", 7), "s.txt:1: shot name with a control character"},
      {"shot a\x1b[1m\n", "s.txt:1: shot name with a control character"},
      {"shot " + std::string(252, 'x') + "\n", "s.txt:1: shot name longer than 251 bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseScript(c.text, "s.txt").error, c.error) << c.text;
  for (const char* fine : {"wait 1000000000000\n", "mouse 80 60\n", "mouse-px 639 479\n"}) {
    EXPECT_EQ(ParseScript(fine, "s.txt").error, "") << fine;
  }
  EXPECT_EQ(ParseScript("shot " + std::string(251, 'x') + "\n", "s.txt").error, "");
}

TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
  const ParseResult r = ParseScript("\xEF\xBB\xBFwait 10\n", "s.txt");
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(r.steps.size(), 1u);
  EXPECT_EQ(r.steps[0].ms, 10);
}

TEST(Script, CommentsBlankLinesAndTaps) {
  const ParseResult r = ParseScript("# a comment\n\ntap space\n", "s.txt");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.steps[0].kind, StepKind::KeyDown);
  EXPECT_EQ(r.steps[1].kind, StepKind::Wait);
  EXPECT_EQ(r.steps[1].ms, TapHoldMs);
  EXPECT_EQ(r.steps[2].kind, StepKind::KeyUp);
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
  ASSERT_EQ(r.steps.size(), 1u);
  ASSERT_EQ(r.steps[0].kind, StepKind::Type);
  std::vector<Step> typed;
  for (size_t at = 0; at < r.steps[0].text.size();) {
    for (const Step& s : TypedSteps(r.steps[0], at)) typed.push_back(s);
  }
  // Shift down, A down (shifted), wait, A up, shift up; wait; space tap; wait; the umlaut.
  ASSERT_GE(typed.size(), 5u);
  EXPECT_EQ(typed[0].kind, StepKind::KeyDown);
  EXPECT_EQ(typed[1].key.make_code, 0x1E);
  EXPECT_TRUE(typed[1].shift);
  const Step& last = typed.back();
  EXPECT_EQ(last.kind, StepKind::Keystroke);
  EXPECT_EQ(last.character, 0x84) << "a with diaeresis in code page 437";
}

TEST(Script, WaitTextComparesInCodePage437AndTakesATimeout) {
  const ParseResult r = ParseScript("wait-text \xE2\x86\x93 71% timeout=500\n", "s.txt");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.steps.size(), 1u);
  EXPECT_EQ(r.steps[0].text, "\x19 71%");
  EXPECT_EQ(r.steps[0].ms, 500);
  EXPECT_EQ(ParseScript("wait-text x\n", "s").steps[0].ms, DefaultWaitTimeoutMs);
}

}  // namespace
}  // namespace script
