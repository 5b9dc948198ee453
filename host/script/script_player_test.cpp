#include "host/script/script_player.h"

#include <gtest/gtest.h>

#include "host/script/wait_checks.h"

namespace script {
namespace {

// A host whose screen shows the text once `shown_at_us` has come, and whose actions take
// `action_us` each.
struct FakeHost : ScriptPlayer::Host {
  void Act(const Step& step) override {
    acted.push_back({step.line, now_us});
    now_us += action_us;
  }
  bool Holds(const Step&) override { return now_us >= shown_at_us; }
  int64_t NowUs() override { return now_us; }

  std::vector<std::pair<int, int64_t>> acted;  // line, moment
  int64_t now_us = 0, shown_at_us = Never, action_us = 0;
};

// Advances the host's time to each moment the player asks for, looking at least every
// millisecond, as a host's clock does while the game polls.
void PlayThrough(ScriptPlayer& player, FakeHost& host, int64_t until_us) {
  constexpr int64_t LookUs = 1000;
  while (!player.Ended() && !player.TimedOut() && host.now_us <= until_us) {
    const int64_t next = player.Advance(host.now_us, host);
    host.now_us = std::max(host.now_us + 1, std::min(next, host.now_us + LookUs));
  }
}

TEST(ScriptPlayer, WaitsReactionsAndActionsCountFromTheirEnd) {
  ScriptPlayer player(
      ParseScript("wait 10\nshot a\nwait-text x\nshot b\nwait 5\nshot c\n", "s").steps, 0);
  FakeHost host;
  host.shown_at_us = 50'000;
  host.action_us = 2'000;  // a slow shot
  PlayThrough(player, host, 1'000'000);
  EXPECT_TRUE(player.Ended());
  ASSERT_EQ(host.acted.size(), 3u);
  EXPECT_EQ(host.acted[0], (std::pair<int, int64_t>{2, 10'000}));
  EXPECT_EQ(host.acted[1], (std::pair<int, int64_t>{4, 50'000 + ReactionUs}));
  // The wait of 5 ms counts from the end of the slow shot.
  EXPECT_EQ(host.acted[2], (std::pair<int, int64_t>{6, 50'000 + ReactionUs + 2'000 + 5'000}));
}

TEST(ScriptPlayer, AWaitForTheScreenGivesUpAtItsTimeout) {
  ScriptPlayer player(ParseScript("wait 3\nwait-text x timeout=20\nshot never\n", "s").steps, 0);
  FakeHost host;
  EXPECT_EQ(player.Advance(0, host), 3'000);
  EXPECT_EQ(player.Advance(3'000, host), 23'000) << "the timeout counts from the wait's start";
  EXPECT_EQ(player.Advance(23'000, host), Never);
  EXPECT_TRUE(player.TimedOut());
  EXPECT_EQ(player.Current()->line, 2);
  EXPECT_TRUE(host.acted.empty());
}

// One action a call: the host gets a turn between two actions due at once, and their moments
// are the same as without it.
TEST(ScriptPlayer, OneActionACallKeepsTheMoments) {
  const std::string script = "wait 10\nshot a\nshot b\nwait 5\nshot c\n";
  ScriptPlayer player(ParseScript(script, "s").steps, 0);
  FakeHost host;
  const auto at = [&](int64_t us) {
    host.now_us = us;
    return player.Advance(us, host, true);
  };
  EXPECT_EQ(at(0), 10'000);
  EXPECT_EQ(at(10'000), 10'000) << "shot b is due at once";
  EXPECT_EQ(host.acted.size(), 1u);
  EXPECT_EQ(at(10'000), 10'000);
  EXPECT_EQ(host.acted.size(), 2u);
  EXPECT_EQ(at(10'000), 15'000);
  EXPECT_EQ(at(15'000), 15'000);
  EXPECT_TRUE(player.Ended());
  const std::vector<std::pair<int, int64_t>> acted{{2, 10'000}, {3, 10'000}, {5, 15'000}};
  EXPECT_EQ(host.acted, acted);
}

// Typed text becomes taps as it plays, a character at a time: a megabyte of it is one step of
// the parsed script, not millions.
TEST(ScriptPlayer, TypedTextIsTappedACharacterAtATime) {
  const ParseResult big = ParseScript("type " + std::string(1 << 20, 'x') + "\n", "s");
  EXPECT_EQ(big.steps.size(), 1u);
  ScriptPlayer player(ParseScript("type ab\nshot after\n", "s").steps, 0);
  FakeHost host;
  PlayThrough(player, host, 1'000'000);
  EXPECT_TRUE(player.Ended());
  // a down, a up (30 ms later), b down (30 ms after that), b up, then the shot.
  ASSERT_EQ(host.acted.size(), 5u);
  const int64_t tap = TapHoldMs * 1000;
  EXPECT_EQ(host.acted[0].second, 0);
  EXPECT_EQ(host.acted[1].second, tap);
  EXPECT_EQ(host.acted[2].second, 2 * tap);
  EXPECT_EQ(host.acted[3].second, 3 * tap);
  EXPECT_EQ(host.acted[4], (std::pair<int, int64_t>{2, 3 * tap}));
}

// A wait too long for the clock's microseconds never comes, rather than wrapping to the past.
TEST(ScriptPlayer, AWaitPastTheClocksRangeNeverComes) {
  Step wait{.kind = StepKind::Wait, .line = 1, .ms = INT64_MAX / 10};
  ScriptPlayer player({wait}, 1'000'000);
  FakeHost host;
  EXPECT_EQ(player.Advance(1'000'000, host), Never);
  EXPECT_FALSE(player.Ended());
}

}  // namespace
}  // namespace script
