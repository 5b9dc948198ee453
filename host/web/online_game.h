// An online game in the page: the lockstep between this page and the friend's (the host core's,
// host/core/online), its clock paced to the page's wall clock, the players' seats, and this
// device's hands. The page's script carries the lockstep's messages over the WebRTC data
// channel (page/online.js); what it receives comes back through Receive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/online/local_hands.h"
#include "host/core/online/lockstep.h"
#include "host/core/online/lockstep_clock.h"
#include "host/core/online/seats.h"

namespace webhost {

class OnlineGame final : host::online::LockstepClock::Host {
 public:
  // Player 1 (the inviter) gives the clock start (seconds since 1970) both machines start at.
  OnlineGame(host::online::Player me, int64_t clock_start_s);

  // The clock of the session's machine. `service(settled_us)` draws the screen and feeds the
  // sound up to the machine moment given (the game sounds nothing before it), and says in how
  // many microseconds it wants to run again.
  std::unique_ptr<pc::Clock> MakeClock(std::function<int64_t(int64_t)> service);
  // The machine, once built on that clock; `script`, when given, the core's recorder, whose
  // script of the session's input the clock stamps.
  void Attach(host::HostCore& core, host::Recorder* script);
  host::Hands& Hands() { return *hands_; }
  // The page's time (milliseconds of performance.now()) at which machine moment `machine_us`
  // is due, as the clock paces it: when the sound of that moment is to sound.
  double DueAtPageMs(int64_t machine_us) const;

  // Takes a message from the friend's page; true when the game is to wake for it (it waits for
  // the friend's inputs, or the session ended). A paced wait sleeps on: what the friend said
  // matters once the machine reaches the horizon.
  bool Receive(const uint8_t* bytes, size_t size);
  // The friend's page is gone and a new one comes in its place (the friend reloaded, or opened
  // the invitation again): it is told the game so far, and takes it up. False when it cannot be.
  bool TakeUpForNewFriend();
  // This page takes up a game that ran: it shows no intro, and its machine catches up without
  // pacing (and without sound) to where the page that stayed waits.
  bool TakingUp() const { return lockstep_.TakingUp(); }
  bool CatchingUp() const { return catching_up_; }
  int64_t InputDelayMs() const { return lockstep_.InputDelayMs(); }
  // Why the session ended, for the player; empty while it runs or when it ended as a game does.
  std::string EndMessage() const { return lockstep_.EndMessage(); }
  // Ends every wait with a HostStop: the page leaves the online game.
  void RequestStop() { stop_ = true; }
  // Tests only: the game ends when machine time reaches `end_us`, on both pages alike.
  void EndAt(int64_t end_us) { end_us_ = end_us; }

 private:
  bool WaitUntil(int64_t machine_us) override;
  // The machine moment the clock paces the machine to at page time `page_ms`; NotPaced before
  // its time runs.
  int64_t PacedUs(double page_ms) const;
  // The machine moment this page's inputs act at now (Lockstep::InputMomentUs).
  int64_t InputMomentUs() const;
  // Page milliseconds until the friend is to hear that this page's inputs are complete further
  // (none or less once it is due).
  double WordInMs(double now_ms) const;
  // Holds the machine back by as far as it runs ahead of the friend's, when a pong said so.
  void HoldBackIfAhead();
  void WaitForOther() override;
  // The page's turn: pings and the lockstep's messages sent, this page's inputs said complete
  // as of machine moment `machine_us`.
  void Turn(int64_t machine_us);
  // The screen drawn and the sound fed up to machine moment `settled_us`; returns in how many
  // milliseconds they want a turn.
  double Service(double now_ms, int64_t settled_us);
  void Send();

  host::online::Lockstep lockstep_;
  host::online::LockstepClock* clock_ = nullptr;
  std::function<int64_t(int64_t)> service_;
  std::optional<host::online::Seats> seats_;
  std::optional<host::online::LocalHands> hands_;
  std::vector<host::online::StampedInput> applied_;  // every input the machine applied
  bool catching_up_ = false;
  bool holding_ = false;     // the machine waits at the horizon for the friend's inputs
  bool word_waits_ = false;  // this page's word waits for the friend's
  double last_catch_up_turn_ms_ = -1e9;
  std::optional<double> origin_ms_;  // the page's time at machine moment 0, as paced
  double last_service_ms_ = -1e9;
  double last_ping_ms_ = -1e9;
  bool stop_ = false;
  std::optional<int64_t> end_us_;
};

// The page's online game: the one played, or the one about to start; page/online.js's calls
// (grunzel_online_*, online_exports.cpp) reach it.
std::shared_ptr<OnlineGame>& PageOnlineGame();

}  // namespace webhost
