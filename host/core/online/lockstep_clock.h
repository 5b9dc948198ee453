// The machine's clock in an online game: machine time advances by exactly what the game waits,
// as in every host, paced by the host to the wall clock; it stops at every moment the lockstep
// names (to apply the inputs due there, both players' through their seats, and to hash the
// state at each whole second) and never passes the moment up to which the other's inputs are
// complete, waiting for the link there instead. A session the lockstep ended (a desync, a
// refused message) ends the game with a HostStop carrying the message for the player.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/host_core.h"
#include "host/core/machine_clock.h"
#include "host/core/online/lockstep.h"
#include "host/core/online/seats.h"
#include "host/core/recorder.h"
#include "host/events/exit_codes.h"

namespace host::online {

class LockstepClock final : public pc::Clock {
 public:
  // What the host does while machine time waits: its events (the link's messages, the local
  // player's hands, which it hands to the lockstep) run meanwhile.
  class Host {
   public:
    virtual ~Host() = default;
    // Waits until the wall clock reaches machine moment `machine_us`, or less long; true when
    // it was reached.
    virtual bool WaitUntil(int64_t machine_us) = 0;
    // Machine time is held for the other's inputs: waits a little for the link.
    virtual void WaitForOther() = 0;
  };

  // The time of day starts at the inviter's clock start, which the friend's machine learns
  // from the inviter's hello before its time can pass 0 (the hello comes first on the link).
  LockstepClock(Lockstep& lockstep, Host& host) : lockstep_(lockstep), host_(host) {}

  // The machine, once the host core built it on this clock: inputs go to its seats, its state
  // is hashed, and the lockstep hears when the game looks at the keyboard and the mouse.
  void Attach(HostCore& core, Seats& seats);

  // The game ends (HostStop with code 0) when machine time reaches `end_us`, on both machines
  // at the same moment: a test's run of a fixed length.
  void EndAt(int64_t end_us) { end_us_ = end_us; }

  // Keeps every input applied, in order: the session's input, for a replay.
  void Record(std::vector<StampedInput>* into) { record_ = into; }
  // Stamps the script the host core records of what it applies (the core's recorder) with the
  // moments the game sees it at, and gives it the inviter's clock start: the session's input as
  // a script that grunzel-sim replays.
  void RecordScript(Recorder* script);

  int64_t NowUs() const override { return now_us_; }
  int64_t WallTimeUs() const override { return lockstep_.ClockStartS() * 1'000'000 + now_us_; }
  void Delay(int64_t us) override;
  void Yield() override { Delay(YieldStepUs); }

 private:
  // Everything due at the moment just reached.
  void Reached();
  void StopIfEnded();

  int64_t now_us_ = 0;
  Lockstep& lockstep_;
  Host& host_;
  HostCore* core_ = nullptr;
  Seats* seats_ = nullptr;
  std::vector<StampedInput>* record_ = nullptr;
  Recorder* script_ = nullptr;
  bool script_clock_set_ = false;
  int64_t end_us_ = NoMomentUs;
};

}  // namespace host::online
