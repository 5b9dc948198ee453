#include "host/core/online/lockstep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "host/core/online/lockstep_match.h"
#include "pc/keyboard/scan_codes.h"

namespace host::online {
namespace {

struct LinkCase {
  const char* name;
  int64_t min_delay_us, max_delay_us;
};

TEST(Lockstep, BothPeersTakeTheSameInputsAtTheSameMomentsOverAnyLink) {
  const LinkCase cases[] = {
      {"at once", 0, 0},
      {"127.0.0.1", 100, 1 * Ms},
      {"0-150 ms with jitter and overtaking", 0, 150 * Ms},
      {"100 ms each way", 100 * Ms, 100 * Ms},
      {"slow: 300-400 ms", 300 * Ms, 400 * Ms},
  };
  for (const LinkCase& c : cases) {
    Match match(c.min_delay_us, c.max_delay_us, 11);
    BusyHands(match, 8'000 * Ms);
    match.RunFor(15'000 * Ms);
    const Peer& one = match.peers[0];
    const Peer& two = match.peers[1];
    EXPECT_EQ(one.engine.Ended(), Lockstep::End::None) << c.name << one.engine.EndDetail();
    EXPECT_EQ(two.engine.Ended(), Lockstep::End::None) << c.name << two.engine.EndDetail();
    // 8 s of hands: 211 presses and releases on one device, 147 clicks on the other.
    EXPECT_EQ(one.taken.size(), size_t{2 * 211 + 2 * 147}) << c.name;
    EXPECT_EQ(one.taken, two.taken) << c.name;
    EXPECT_FALSE(match.input_arrived_late) << c.name;
    EXPECT_FALSE(one.applied_off_its_moment || two.applied_off_its_moment) << c.name;
    // Both machines moved on (a link slower than the longest delay slows the game, no more)
    // and are within a delay (and the lead it is said with) apart.
    EXPECT_GT(one.now_us, 9'000 * Ms) << c.name;
    EXPECT_LE(std::abs(one.now_us - two.now_us), (MaxInputDelayMs + 1) * Ms + LongestLeadUs)
        << c.name;
  }
}

TEST(Lockstep, TheInputDelayFollowsTheRoundTrip) {
  const struct {
    int64_t each_way_us;
    int64_t min_delay_ms, max_delay_ms;
  } cases[] = {
      {100, MinInputDelayMs, MinInputDelayMs},
      {20 * Ms, 28, 40},
      {100 * Ms, 108, 120},
      {400 * Ms, MaxInputDelayMs, MaxInputDelayMs},
  };
  for (const auto& c : cases) {
    Match match(c.each_way_us, c.each_way_us, 3);
    match.RunFor(5'000 * Ms);
    for (const Peer& p : match.peers) {
      EXPECT_GE(p.engine.InputDelayMs(), c.min_delay_ms) << c.each_way_us;
      EXPECT_LE(p.engine.InputDelayMs(), c.max_delay_ms) << c.each_way_us;
    }
  }
}

// Over a steady link neither machine waits for the other's word, whether their clocks run in
// step or a little apart, and each input is stamped at most the lead beyond its moment plus the
// delay.
TEST(Lockstep, TheWordComesInTimeAndInputsAreStampedWithinTheLead) {
  const struct {
    int64_t each_way_us;
    int64_t apart_us;
  } cases[] = {{100, 0}, {20 * Ms, 0}, {100 * Ms, 0}, {100 * Ms, 5 * Ms}};
  for (const auto& c : cases) {
    Match match(c.each_way_us, c.each_way_us, 13);
    match.ordered = true;
    match.lag_us[1] = c.apart_us;
    BusyHands(match, 8'000 * Ms);
    match.count_waits_from_us = 3'000 * Ms;
    match.RunFor(9'000 * Ms);
    for (int p = 0; p < 2; ++p) {
      EXPECT_LE(match.longest_wait_us[p], 0) << c.each_way_us << " peer " << p;
      EXPECT_LE(match.latest_stamp_us[p], LongestLeadUs + 1) << c.each_way_us;
    }
  }
}

// Pages that wake only at their game's stops and when their word is due, in a race's frame of
// 90 ms (two 5 ms ticks, two 40 ms pauses) over 100 ms each way: neither waits for the other's
// word, each says it about twice a frame (not at every stop), and an input made in a pause is
// stamped at most the pause and the lead beyond its moment plus the delay. A game that looks
// at its devices once a frame gets each press at the first frame that its moment plus the
// delay reaches, for no more words.
TEST(Lockstep, PagesSayTheirWordJustInTime) {
  constexpr int64_t FrameUs = 90 * Ms, PauseUs = 40 * Ms;
  for (const bool looks : {false, true}) {
    for (const bool hands : {false, true}) {
      Match match(100 * Ms, 100 * Ms, 19);
      match.ordered = true;
      for (Peer& peer : match.peers) {
        peer.as_page = true;
        peer.looks = looks;
        peer.wait_pattern_us = {5 * Ms, 5 * Ms, PauseUs, PauseUs};
      }
      if (hands) BusyHands(match, 8'000 * Ms);
      match.count_waits_from_us = 3'000 * Ms;
      match.RunFor(9'000 * Ms);
      const size_t frames = size_t(6'000 * Ms / FrameUs);
      for (int p = 0; p < 2; ++p) {
        EXPECT_LE(match.longest_wait_us[p], 0) << looks << hands << " peer " << p;
        if (!hands) {
          EXPECT_LE(match.inputs_sent[p], 2 * frames + 2) << looks << " peer " << p;
        } else {
          EXPECT_LE(match.latest_stamp_us[p], PauseUs + WaitLeadUs + 1) << looks << " peer " << p;
          if (looks) {
            EXPECT_LE(match.latest_past_frame_us[p], 0) << " peer " << p;
          }
        }
      }
    }
  }
}

// A pong says where its sender's clock paces its machine: the peer ahead learns by how much (to
// the harness's millisecond over a steady link, to a few over one that queues some messages),
// and the peer behind never learns that it is ahead.
TEST(Lockstep, APongTellsThePeerAheadByHowMuchAtLeast) {
  constexpr int64_t Apart = 30 * Ms;
  for (const LinkCase& c : {LinkCase{"50 ms each way", 50 * Ms, 50 * Ms},
                            LinkCase{"40 ms each way and up to 30 ms queued", 40 * Ms, 70 * Ms}}) {
    Match match(c.min_delay_us, c.max_delay_us, 17);
    match.ordered = true;
    match.lag_us[1] = Apart;
    const bool steady = c.min_delay_us == c.max_delay_us;
    const int64_t error_us = steady ? Ms : 5 * Ms;
    int64_t most_ahead = std::numeric_limits<int64_t>::min();
    for (int step = 0; step < 40; ++step) {
      match.RunFor(100 * Ms);
      const std::optional<int64_t> ahead = match.peers[0].engine.TakeAheadOfOtherUs();
      const std::optional<int64_t> behind = match.peers[1].engine.TakeAheadOfOtherUs();
      // Milliseconds of wall time are the harness's grain.
      if (ahead) {
        EXPECT_LE(*ahead, Apart + error_us) << c.name;
        most_ahead = std::max(most_ahead, *ahead);
      }
      if (behind) {
        EXPECT_LE(*behind, 0) << c.name;
      }
    }
    EXPECT_GE(most_ahead, Apart - error_us) << c.name;
  }
}

TEST(Lockstep, TimeDoesNotPassAMomentWithoutTheOthersInputs) {
  Match match(10 * Ms, 10 * Ms, 5);
  match.RunFor(500 * Ms);
  // The friend's page stops sending: the inviter's machine stays at what the friend said.
  Peer& one = match.peers[0];
  const int64_t horizon = one.engine.HorizonUs();
  match.link.clear();
  for (int i = 0; i < 100; ++i) {
    match.wall_us += Ms;
    one.RunTo(match.wall_us);
  }
  EXPECT_EQ(one.now_us, horizon);
  EXPECT_THROW(one.engine.TakeDue(horizon + 1), std::logic_error);
}

TEST(Lockstep, TheHelloCarriesTheInvitersClock) {
  Match match(5 * Ms, 5 * Ms, 1);
  match.RunFor(50 * Ms);
  EXPECT_TRUE(match.peers[0].engine.HeardHello());
  EXPECT_TRUE(match.peers[1].engine.HeardHello());
  EXPECT_EQ(match.peers[1].engine.ClockStartS(), 1'000'000'000);
}

TEST(Lockstep, ADesyncEndsTheSessionOnBothWithinTwoSeconds) {
  Match match(0, 150 * Ms, 9);
  BusyHands(match, 6'000 * Ms);
  match.RunFor(3'000 * Ms);
  ASSERT_EQ(match.peers[0].engine.Ended(), Lockstep::End::None);
  match.peers[1].corrupt_at_next_hash = true;
  const int64_t at = match.peers[1].now_us;
  match.RunFor(2'000 * Ms);
  for (Peer& p : match.peers) {
    EXPECT_EQ(p.engine.Ended(), Lockstep::End::Desync);
    EXPECT_FALSE(p.engine.EndMessage().empty());
    EXPECT_GT(p.ended_at_us, at);
    EXPECT_LT(p.ended_at_us, at + 2'000 * Ms);
    EXPECT_TRUE(p.engine.TakeDue(p.now_us).empty());
  }
}

TEST(Lockstep, ForgedMessagesEndTheSessionAndNeverReachTheGame) {
  // Each: what the friend's page sends instead of its next honest message `m`, given the moment
  // up to which its inputs were complete before.
  const struct {
    const char* name;
    std::function<std::vector<uint8_t>(Inputs, int64_t)> forge;
  } cases[] = {
      {"sent twice",
       [](Inputs m, int64_t) {
         m.sequence -= 1;
         return Encode(m);
       }},
      {"far out of turn",
       [](Inputs m, int64_t) {
         m.sequence += ReorderWindow;
         return Encode(m);
       }},
      {"stamped in the past",
       [](Inputs m, int64_t complete) {
         m.inputs[0].moment_us = complete;
         return Encode(m);
       }},
      {"complete less than before",
       [](Inputs m, int64_t complete) {
         m.complete_through_us = complete - 1;
         m.inputs.clear();
         return Encode(m);
       }},
      {"stamped far ahead",
       [](Inputs m, int64_t) {
         m.inputs[0].moment_us += 1'000 * Ms;
         return Encode(m);
       }},
      {"complete far ahead",
       [](Inputs m, int64_t) {
         m.complete_through_us += 1'000 * Ms;
         return Encode(m);
       }},
      {"a key outside the table",
       [](Inputs m, int64_t) {
         m.inputs[0].input.key.make_code = 0x70;
         return Encode(m);
       }},
      {"unknown kind",
       [](Inputs, int64_t) {
         return std::vector<uint8_t>{9, 0, 0, 0, 0};
       }},
      {"too large",
       [](Inputs m, int64_t) {
         auto b = Encode(m);
         b.resize(MaxMessageBytes + 1);
         return b;
       }},
      {"malformed",
       [](Inputs m, int64_t) {
         auto b = Encode(m);
         b.pop_back();
         return b;
       }},
      {"a second hello",
       [](Inputs, int64_t) {
         return Encode(Hello{ProtocolVersion, 0});
       }},
      {"a hash for a second compared",
       [](Inputs, int64_t) {
         return Encode(StateHash{1, 0});
       }},
      {"a hash for a second not reached",
       [](Inputs, int64_t) {
         return Encode(StateHash{100, 0});
       }},
  };
  for (const auto& c : cases) {
    Match match(1 * Ms, 1 * Ms, 2);
    match.RunFor(1'500 * Ms);
    match.wall_us += 10 * Ms;
    match.Deliver();
    Peer& inviter = match.peers[0];
    Peer& friend_peer = match.peers[1];
    ASSERT_EQ(inviter.engine.Ended(), Lockstep::End::None) << c.name;
    const int64_t complete = inviter.engine.HorizonUs();
    friend_peer.engine.Local(HandInput::KeyDown({pc::scan::B, false}), friend_peer.now_us);
    friend_peer.engine.Flush(friend_peer.now_us);
    const std::vector<std::vector<uint8_t>> honest = friend_peer.engine.TakeOutgoing();
    ASSERT_EQ(honest.size(), 1u) << c.name;
    const Inputs next = std::get<Inputs>(*Decode(honest[0]).message);

    inviter.engine.Receive(c.forge(next, complete), 0);
    EXPECT_EQ(inviter.engine.Ended(), Lockstep::End::Refused) << c.name;
    EXPECT_FALSE(inviter.engine.EndMessage().empty()) << c.name;
    EXPECT_FALSE(inviter.engine.EndDetail().empty()) << c.name;
    // Nothing of it, nor of the honest message after it, reaches the game.
    inviter.engine.Receive(honest[0], 0);
    EXPECT_TRUE(inviter.engine.TakeDue(inviter.engine.HorizonUs()).empty()) << c.name;
  }
}

TEST(Lockstep, AnotherVersionSaysSo) {
  Lockstep engine(Player::Two);
  engine.Receive(Encode(Hello{ProtocolVersion + 1, 1'000'000'000}), 0);
  EXPECT_EQ(engine.Ended(), Lockstep::End::OtherVersion);
  EXPECT_NE(engine.EndMessage().find("version"), std::string::npos);
}

TEST(Lockstep, ManyInputsAtOnceGoInSeveralMessagesInOrder) {
  Match match(2 * Ms, 2 * Ms, 4);
  for (int i = 0; i < 3 * int(MaxInputsPerMessage) + 5; ++i)
    match.hands[1].push_back({300 * Ms, HandInput::Text(U'a' + char32_t(i % 26))});
  match.RunFor(1'000 * Ms);
  EXPECT_EQ(match.peers[0].engine.Ended(), Lockstep::End::None)
      << match.peers[0].engine.EndDetail();
  EXPECT_EQ(match.peers[0].taken.size(), 3 * MaxInputsPerMessage + 5);
  EXPECT_EQ(match.peers[0].taken, match.peers[1].taken);
}

}  // namespace
}  // namespace host::online
