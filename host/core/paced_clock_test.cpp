#include "host/core/paced_clock.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/core/machine_clock.h"

namespace host {
namespace {

constexpr int64_t Huge = int64_t{1} << 60;

// A host whose sleeps come late by up to `late_us` at random, and whose input arrives at the
// wall moments given.
class FakeHost final : public PacedClock::Host {
 public:
  explicit FakeHost(int64_t late_us = 0, std::vector<int64_t> input_at = {})
      : late_us_(late_us), input_at_(std::move(input_at)) {}

  int64_t WallUs() override { return wall_us_; }
  int64_t AtMoment(int64_t now_us) override {
    if (input_seen_) {
      stamps.push_back(now_us);
      input_seen_ = false;
    }
    return Huge;
  }
  bool SleepUntil(int64_t wall_us, bool wake_on_input) override {
    ++sleeps;
    int64_t until = std::max(wall_us, wall_us_);
    if (late_us_ > 0) until += std::uniform_int_distribution<int64_t>(0, late_us_)(random_);
    bool input = false;
    if (next_input_ < input_at_.size() && input_at_[next_input_] <= until) {
      if (wake_on_input) until = std::max(wall_us_, input_at_[next_input_]);
      ++next_input_;
      input = input_seen_ = true;
    }
    wall_us_ = until;
    return input;
  }
  void Stall(int64_t us) { wall_us_ += us; }

  int sleeps = 0;
  std::vector<int64_t> stamps;  // the machine moments at which input was taken in

 private:
  int64_t wall_us_ = 5'000'000;
  int64_t late_us_;
  std::vector<int64_t> input_at_;
  size_t next_input_ = 0;
  bool input_seen_ = false;
  std::mt19937_64 random_{7};
};

TEST(PacedClock, PausesAddUpExactlyWhateverTheTimersLatenessOneSleepEach) {
  FakeHost host(20'000);
  PacedClock clock(host, 0);
  for (int i = 0; i < 200; ++i) clock.Delay(5'000 + i);
  EXPECT_EQ(clock.NowUs(), 200 * 5'000 + 199 * 200 / 2);
  // A late timer leaves the machine behind; the next pauses run on without sleeping.
  EXPECT_LE(host.sleeps, 200);
  EXPECT_GE(host.WallUs() - 5'000'000, clock.NowUs());
  EXPECT_LE(host.WallUs() - 5'000'000, clock.NowUs() + 20'000);
  EXPECT_EQ(clock.SkippedUs(), 0);
}

TEST(PacedClock, FarBehindTheWallSkipsAheadInsteadOfRacing) {
  FakeHost host;
  PacedClock clock(host, 0);
  clock.Delay(10'000);
  host.Stall(10'000'000);  // a hidden tab
  clock.Delay(10'000);
  EXPECT_GT(clock.SkippedUs(), 9'000'000);
  // The next pause sleeps its whole length again, as the machine is on time.
  const int sleeps = host.sleeps;
  clock.Delay(10'000);
  EXPECT_EQ(host.sleeps, sleeps + 1);
  EXPECT_EQ(clock.NowUs(), 30'000);
}

TEST(PacedClock, APollingLoopStepsAsTheSimulatorsButSleepsOnlyADisplayFrameAtATime) {
  FakeHost host;
  PacedClock clock(host, 0);
  for (int i = 0; i < 10'000; ++i) clock.Yield();  // a second of empty polls
  EXPECT_EQ(clock.NowUs(), 10'000 * YieldStepUs);
  EXPECT_LE(host.sleeps, 1'000'000 / PaceAheadUs + 1);
}

// The game waits for a key; input arrives at wall moments. The game sees each at a moment of
// the simulator's polling steps, and a simulator given input at those stamps sees it there too.
TEST(PacedClock, AWaitForInputResumesOnTheSimulatorsPollingStepsAtTheInput) {
  FakeHost host(3'000, {5'123'456, 5'800'001, 7'000'000});
  PacedClock clock(host, 0);
  clock.Delay(777);  // off the millisecond grid
  std::vector<int64_t> seen;
  int sleeps_waiting = 0;
  while (seen.size() < 3) {
    const int before = host.sleeps;
    const size_t stamped = host.stamps.size();
    clock.WaitForInput();
    sleeps_waiting += host.sleeps - before;
    if (host.stamps.size() > stamped) seen.push_back(clock.NowUs());
  }
  EXPECT_EQ(seen, host.stamps);
  for (int64_t t : seen) EXPECT_EQ((t - 777) % YieldStepUs, 0) << t;
  EXPECT_LE(sleeps_waiting, 6);  // a sleep for each input, not one a poll

  // The simulator: the same stamps as a script's moments, the same waits.
  size_t next = 0;
  std::vector<int64_t> sim_seen;
  bool pending = false;
  MachineClock sim(0, [&](int64_t now) {
    if (next < seen.size() && seen[next] <= now) {
      ++next;
      pending = true;
    }
    return next < seen.size() ? seen[next] : Huge;
  });
  sim.Delay(777);
  while (sim_seen.size() < 3) {
    sim.WaitForInput();
    if (pending) sim_seen.push_back(sim.NowUs());
    pending = false;
  }
  EXPECT_EQ(sim_seen, seen);
}

}  // namespace
}  // namespace host
