#include "host/core/online/lockstep_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/cycle/players.h"
#include "host/core/online/state_hash.h"
#include "host/core/recorder.h"
#include "host/core/script_actions.h"
#include "host/script/script.h"
#include "host/script/script_player.h"
#include "host/script/script_writer.h"
#include "host/script/wait_checks.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"

namespace host::online {
namespace {

namespace scan = pc::scan;
constexpr int64_t Ms = 1000;
constexpr int64_t WallStartUs = 1'000'000'000'000'000;
// Both runs end here.
constexpr int64_t EndUs = 7'500 * Ms;

class NoPrograms final : public pc::ProgramRunner {
 public:
  int Run(const std::string&, const std::string&) override { return 0; }
};

using Hands = std::multimap<int64_t, HandInput>;  // machine moment made -> input

void Tap(Hands& hands, int64_t at_us, uint8_t make_code) {
  hands.insert({at_us, HandInput::KeyDown({make_code, false})});
  hands.insert({at_us + 30 * Ms, HandInput::KeyUp({make_code, false})});
}

// Taps the keys in turn, 100 ms apart.
void Type(Hands& hands, int64_t at_us, std::initializer_list<uint8_t> make_codes) {
  for (uint8_t code : make_codes) Tap(hands, std::exchange(at_us, at_us + 100 * Ms), code);
}

// The inviter names Player 1 and later starts the race; the friend chooses a human Player 2,
// names it and in the race jumps with Space and a click; the inviter jumps with Space.
void RaceHands(Hands& inviter, Hands& friend_hands) {
  Type(inviter, 1'000 * Ms, {scan::A, scan::N, scan::N, scan::Enter});
  Tap(friend_hands, 2'000 * Ms, scan::H);
  Type(friend_hands, 3'000 * Ms, {scan::B, scan::O, scan::B, scan::Enter});
  Tap(inviter, 4'000 * Ms, scan::Space);
  Tap(inviter, 5'000 * Ms, scan::Space);
  Tap(friend_hands, 5'500 * Ms, scan::Space);
  friend_hands.insert({6'000 * Ms, HandInput::MouseButton(pc::LeftButton, true)});
  friend_hands.insert({6'100 * Ms, HandInput::MouseButton(pc::LeftButton, false)});
}

// The inviter's page, whose game runs on the lockstep clock, and the friend's page reduced to
// its lockstep: its machine follows the inviter's, the link delivers at once.
class TwoPages final : public LockstepClock::Host {
 public:
  TwoPages() {
    inviter.SayHello(WallStartUs / 1'000'000);
    friend_peer.SayHello(0);
    RaceHands(inviter_hands, friend_hands);
    clock.Record(&applied);
  }

  bool WaitUntil(int64_t machine_us) override {
    if (machine_us > EndUs) throw HostStop{0, ""};
    Pump(machine_us);
    return true;
  }
  void WaitForOther() override { Pump(clock.NowUs()); }

  // The inviter's wall clock has come to `friend_us`: hands made up to its machine's moment go
  // to the lockstep, which says its word if it is due; the friend's machine comes up to
  // `friend_us` as far as the inviter's inputs allow; the messages pass.
  void Pump(int64_t friend_us) {
    const int64_t now = clock.NowUs();
    for (auto it = inviter_hands.begin(); it != inviter_hands.end() && it->first <= now;)
      inviter.Local(it->second, now), it = inviter_hands.erase(it);
    inviter.Flush(std::max(now, friend_us));
    friend_now = std::max(friend_now, std::min(friend_us, friend_peer.HorizonUs()));
    for (auto it = friend_hands.begin(); it != friend_hands.end() && it->first <= friend_now;)
      friend_peer.Local(it->second, friend_now), it = friend_hands.erase(it);
    friend_peer.TakeDue(friend_now);
    if (const auto second = friend_peer.HashDue(friend_now)) hash_seconds.push_back(*second);
    friend_peer.Flush(friend_now);
    for (auto& m : inviter.TakeOutgoing()) {
      const Decoded d = Decode(m);
      if (const auto* h = std::get_if<StateHash>(&*d.message)) inviter_hashes[h->second] = h->hash;
      friend_peer.Receive(m, 0);
    }
    // The friend's machine is the inviter's: its hash is the inviter's, unless forged.
    while (!hash_seconds.empty() && inviter_hashes.contains(hash_seconds.front())) {
      const uint32_t second = hash_seconds.front();
      hash_seconds.erase(hash_seconds.begin());
      friend_peer.LocalHash(second, inviter_hashes[second] ^ (forged_hash ? 1 : 0));
    }
    for (auto& m : friend_peer.TakeOutgoing()) inviter.Receive(m, 0);
  }

  Lockstep inviter{Player::One}, friend_peer{Player::Two};
  Hands inviter_hands, friend_hands;
  LockstepClock clock{inviter, *this};
  std::vector<StampedInput> applied;
  std::map<uint32_t, uint64_t> inviter_hashes;
  std::vector<uint32_t> hash_seconds;  // the friend's machine reached them
  int64_t friend_now = 0;
  bool forged_hash = false;
};

struct Outcome {
  int code = 0;
  std::string message;
  pc::VideoState screen;
  uint64_t hash = 0;
  std::string names[2];
};

Outcome Finish(HostCore& core) {
  Outcome run;
  run.code = core.RunGame();
  run.message = core.StopMessage();
  core.Machine().video.Snapshot(run.screen);
  run.hash = MachineStateHash(core.Machine());
  run.names[0] = game::Setup.PlayerName[0];
  run.names[1] = game::Setup.PlayerName[1];
  return run;
}

Outcome OnlineRace(TwoPages& pages) {
  NoPrograms programs;
  HostCore core(pages.clock, programs, "/farm");
  Seats seats(core);
  pages.clock.Attach(core, seats);
  return Finish(core);
}

// The same inputs at the same moments on the simulator's machine time.
Outcome Replay(const std::vector<StampedInput>& inputs) {
  size_t next = 0;
  Seats* seats = nullptr;
  MachineClock clock(WallStartUs, [&](int64_t now) -> int64_t {
    if (now > EndUs) throw HostStop{0, ""};
    while (next < inputs.size() && inputs[next].moment_us <= now) seats->Apply(inputs[next++]);
    return next < inputs.size() ? inputs[next].moment_us : EndUs + 1;
  });
  NoPrograms programs;
  HostCore core(clock, programs, "/farm");
  Seats replay_seats(core);
  seats = &replay_seats;
  return Finish(core);
}

// A script of the simulator's language played on its machine time, as grunzel-sim plays it.
class ScriptReplay final : public script::ScriptPlayer::Host {
 public:
  explicit ScriptReplay(const std::string& text) {
    script::ParseResult parsed = script::ParseScript(text, "replay");
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    if (!parsed.steps.empty() && parsed.steps.front().kind == script::StepKind::Clock)
      clock_start_s_ = parsed.steps.front().ms;
    player_.emplace(std::move(parsed.steps), 0);
  }

  Outcome Run() {
    MachineClock clock(clock_start_s_ * 1'000'000, [&](int64_t now) -> int64_t {
      if (now > EndUs) throw HostStop{0, ""};
      now_us_ = now;
      return std::min(player_->Advance(now, *this), EndUs + 1);
    });
    NoPrograms programs;
    HostCore core(clock, programs, "/farm");
    core_ = &core;
    return Finish(core);
  }

 private:
  void Act(const script::Step& step) override { ActOnGame(step, *core_); }
  bool Holds(const script::Step& step) override {
    return script::ScreenShows(step, core_->Machine().video);
  }
  int64_t NowUs() override { return now_us_; }

  int64_t clock_start_s_ = 0;
  std::optional<script::ScriptPlayer> player_;
  HostCore* core_ = nullptr;
  int64_t now_us_ = 0;
};

TEST(LockstepClock, AnOnlineRaceIsTheRaceItsInputsGiveOnMachineTime) {
  TwoPages pages;
  const Outcome online = OnlineRace(pages);
  EXPECT_EQ(online.code, 0) << online.message;
  EXPECT_EQ(online.names[0], "ANN");
  EXPECT_EQ(online.names[1], "BOB");
  ASSERT_EQ(online.screen.mode, pc::VideoMode::Graphics640x480);
  EXPECT_EQ(pages.inviter.Ended(), Lockstep::End::None) << pages.inviter.EndDetail();
  EXPECT_EQ(pages.friend_peer.Ended(), Lockstep::End::None) << pages.friend_peer.EndDetail();
  ASSERT_EQ(pages.applied.size(), 26u);  // 12 taps and a click
  for (const StampedInput& s : pages.applied) {
    EXPECT_GE(s.moment_us, FirstInputDelayMs * Ms);
  }

  const Outcome replay = Replay(pages.applied);
  EXPECT_EQ(replay.names[0], "ANN");
  EXPECT_EQ(replay.names[1], "BOB");
  EXPECT_TRUE(replay.screen == online.screen);
  EXPECT_EQ(replay.hash, online.hash);
}

// The host core's script of what the seats applied, stamped by the lockstep's clock, with the
// inviter's clock start (the friend's page learns it from the hello).
TEST(LockstepClock, TheSessionsInputAsAScriptReplaysToTheSameRace) {
  TwoPages pages;
  host::Recorder recorder(0);
  NoPrograms programs;
  HostCore core(pages.clock, programs, "/farm");
  core.SetRecorder(&recorder);
  Seats seats(core);
  pages.clock.Attach(core, seats);
  pages.clock.RecordScript(&recorder);
  const Outcome online = Finish(core);
  ASSERT_EQ(online.names[1], "BOB");

  EXPECT_EQ(recorder.Text().substr(0, recorder.Text().find('\n')),
            script::ClockLine(WallStartUs / 1'000'000));
  const Outcome replay = ScriptReplay(recorder.Text()).Run();
  EXPECT_EQ(replay.names[0], "ANN");
  EXPECT_EQ(replay.names[1], "BOB");
  EXPECT_TRUE(replay.screen == online.screen);
  EXPECT_EQ(replay.hash, online.hash);
}

TEST(LockstepClock, AGameOfAFixedLengthEndsAtItsMoment) {
  TwoPages pages;
  pages.clock.EndAt(2'500 * Ms);
  const Outcome online = OnlineRace(pages);
  EXPECT_EQ(online.code, 0);
  EXPECT_EQ(pages.clock.NowUs(), 2'500 * Ms);
}

TEST(LockstepClock, ADesyncStopsTheGameWithItsMessage) {
  TwoPages pages;
  pages.forged_hash = true;
  const Outcome online = OnlineRace(pages);
  EXPECT_EQ(online.code, exit_codes::SessionEnded);
  EXPECT_EQ(online.message, pages.inviter.EndMessage());
  EXPECT_EQ(pages.inviter.Ended(), Lockstep::End::Desync);
  EXPECT_LT(pages.clock.NowUs(), 2'000 * Ms);
}

// A wait the other's word does not cover yet is waited out to its end, and only there held for
// the word: the machine does not stop at the horizon on the way (a page would wake there for
// nothing).
TEST(LockstepClock, AWaitIsHeldAtItsEndNotCutShortAtTheHorizon) {
  class Page final : public LockstepClock::Host {
   public:
    Page() {
      me.SayHello(WallStartUs / 1'000'000);
      other.SayHello(0);
      Pass();
    }
    bool WaitUntil(int64_t machine_us) override {
      asked.push_back(machine_us);
      return true;
    }
    void WaitForOther() override {
      if (++held > 3) throw std::runtime_error("held for a word that does not come");
      other.Flush(other_now_us);  // the other's page comes further and says so
      Pass();
    }
    void Pass() {
      for (auto& m : me.TakeOutgoing()) other.Receive(m, 0);
      for (auto& m : other.TakeOutgoing()) me.Receive(m, 0);
    }
    Lockstep me{Player::One}, other{Player::Two};
    int64_t other_now_us = 0;
    std::vector<int64_t> asked;
    int held = 0;
  } page;
  LockstepClock clock(page.me, page);
  page.other.Flush(0);
  page.Pass();
  const int64_t horizon = page.me.HorizonUs();
  const int64_t wait_us = horizon + 50 * Ms;
  ASSERT_GT(horizon, 0);
  page.me.Flush(0, wait_us);  // this page waits until then
  page.Pass();
  page.other_now_us = wait_us;
  clock.Delay(wait_us);
  EXPECT_EQ(clock.NowUs(), wait_us);
  EXPECT_EQ(page.held, 1);
  EXPECT_EQ(page.asked, (std::vector<int64_t>{wait_us, wait_us}));
}

}  // namespace
}  // namespace host::online
