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
      {"wait ten\n", "s.txt:1: wait needs milliseconds"},
      {"mouse 0 3\n", "s.txt:1: position out of range"},
      {"button left sideways\n", "s.txt:1: button NAME down|up"},
      {"wait-text x timeout=soon\n", "s.txt:1: timeout= needs milliseconds"},
      {"shot ../x\n", "s.txt:1: shot needs one plain file name"},
      {"wait-graphics now\n", "s.txt:1: wait-graphics takes no text"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseScript(c.text, "s.txt").error, c.error) << c.text;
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

TEST(Script, TypeUsesShiftForCapitalsAndDesktopInputForUmlauts) {
  const ParseResult r = ParseScript("type A \xC3\xA4\n", "s.txt");
  ASSERT_EQ(r.error, "");
  // Shift down, A down (shifted), wait, A up, shift up; wait; space tap; wait; the umlaut.
  ASSERT_GE(r.steps.size(), 5u);
  EXPECT_EQ(r.steps[0].kind, StepKind::KeyDown);
  EXPECT_EQ(r.steps[1].key.make_code, 0x1E);
  EXPECT_TRUE(r.steps[1].shift);
  const Step& last = r.steps.back();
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
