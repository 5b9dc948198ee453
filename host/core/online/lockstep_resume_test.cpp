#include <gtest/gtest.h>

#include <functional>

#include "host/core/online/lockstep.h"
#include "host/core/online/lockstep_match.h"
#include "pc/keyboard/scan_codes.h"

namespace host::online {
namespace {

// The friend's page goes (what is on the link is lost) and the inviter's machine waits; `away`
// later a new page of the same player comes, and the inviter tells it the game so far.
void FriendComesBack(Match& match, int64_t away_us) {
  match.gone[1] = true;
  match.link.clear();
  match.RunFor(away_us);
  match.link.clear();  // the new page has a channel of its own
  Peer& inviter = match.peers[0];
  std::vector<StampedInput> applied;
  for (const auto& [wait, input] : inviter.taken) applied.push_back(input);
  ASSERT_TRUE(inviter.engine.SendGameSoFar(applied, inviter.now_us));
  match.peers[1] = Peer(Player::Two);
  match.peers[1].engine.SayHello(0);
  match.gone[1] = false;
}

TEST(LockstepResume, AFriendWhoComesBackTakesUpTheGameWhereItWas) {
  const struct {
    const char* name;
    int64_t min_delay_us, max_delay_us;
  } cases[] = {{"127.0.0.1", 100, 1 * Ms}, {"0-150 ms with jitter", 0, 150 * Ms}};
  for (const auto& c : cases) {
    Match match(c.min_delay_us, c.max_delay_us, 13);
    match.ordered = true;
    BusyHands(match, 9'000 * Ms);
    match.RunFor(3'000 * Ms);
    FriendComesBack(match, 2'000 * Ms);
    const int64_t held_us = match.peers[0].now_us;
    EXPECT_LT(held_us, 3'000 * Ms + MaxInputDelayMs * Ms) << c.name;
    match.RunFor(9'000 * Ms);
    const Peer& one = match.peers[0];
    const Peer& two = match.peers[1];
    // Both go on, on the same inputs at the same moments and in the same waits from switch-on
    // (the new page replayed the game), and compare their states' hashes as before.
    EXPECT_EQ(one.engine.Ended(), Lockstep::End::None) << c.name << one.engine.EndDetail();
    EXPECT_EQ(two.engine.Ended(), Lockstep::End::None) << c.name << two.engine.EndDetail();
    EXPECT_TRUE(two.engine.TakingUp()) << c.name;
    EXPECT_GT(one.now_us, held_us + 5'000 * Ms) << c.name;
    EXPECT_EQ(one.taken, two.taken) << c.name;
    EXPECT_FALSE(one.applied_off_its_moment || two.applied_off_its_moment) << c.name;
    // The friend's hands reached the game before it went and after it came back.
    const auto friends = std::count_if(one.taken.begin(), one.taken.end(), [&](const auto& t) {
      return t.second.player == Player::Two && t.second.moment_us > held_us;
    });
    EXPECT_GT(friends, 100) << c.name;
  }
}

TEST(LockstepResume, AGameTakenUpThatRunsApartIsADesyncOnBoth) {
  Match match(1 * Ms, 20 * Ms, 17);
  match.ordered = true;
  BusyHands(match, 6'000 * Ms);
  match.RunFor(2'500 * Ms);
  FriendComesBack(match, 500 * Ms);
  match.peers[1].corrupt_at_next_hash = true;  // its replay goes astray at once
  match.RunFor(2'000 * Ms);
  for (const Peer& p : match.peers) EXPECT_EQ(p.engine.Ended(), Lockstep::End::Desync);
}

TEST(LockstepResume, AGameTakenUpOutOfTurnIsRefused) {
  const HandInput key = HandInput::KeyDown({pc::scan::A, false});
  const std::vector<uint8_t> resume =
      Encode(Resume{ProtocolVersion, 1'000'000'000, 0, {50 * Ms, 50 * Ms}, 1});
  const struct {
    const char* name;
    std::vector<std::vector<uint8_t>> messages;
  } cases[] = {
      {"after the hello", {Encode(Hello{ProtocolVersion, 1'000'000'000}), resume}},
      {"twice", {resume, resume}},
      {"a history with no game", {Encode(History{{{10 * Ms, Player::One, key}}})}},
      {"inputs before the whole history", {resume, Encode(Inputs{0, 60 * Ms, {}})}},
      {"more history than said",
       {resume, Encode(History{{{10 * Ms, Player::One, key}, {20 * Ms, Player::One, key}}})}},
      {"a history beyond its player's inputs",
       {resume, Encode(History{{{60 * Ms, Player::Two, key}}})}},
  };
  for (const auto& c : cases) {
    Lockstep engine(Player::Two);
    for (const std::vector<uint8_t>& m : c.messages) engine.Receive(m, 0);
    EXPECT_EQ(engine.Ended(), Lockstep::End::Refused) << c.name;
    EXPECT_EQ(engine.HorizonUs(), 0) << c.name;
  }
  // In turn: the game goes on from the moments said.
  Lockstep engine(Player::Two);
  engine.Receive(resume, 0);
  engine.Receive(Encode(History{{{10 * Ms, Player::One, key}}}), 0);
  EXPECT_EQ(engine.Ended(), Lockstep::End::None) << engine.EndDetail();
  EXPECT_EQ(engine.HorizonUs(), 50 * Ms);
  EXPECT_EQ(engine.TakeDue(50 * Ms).size(), 1u);
}

}  // namespace
}  // namespace host::online
