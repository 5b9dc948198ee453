#include "host/web/online_game.h"

#include <emscripten.h>

#include <algorithm>
#include <span>

#include "host/web/browser.h"

// clang-format off
EM_JS(void, grunzel_online_send, (const uint8_t* bytes, int size), {
  if (Module.grunzelOnline) Module.grunzelOnline.send(HEAPU8.slice(bytes, bytes + size));
});
// clang-format on

namespace webhost {
namespace {

constexpr double UsPerMs = 1000;
// The machine runs ahead of the page's clock by at most this before the page sleeps, so that a
// polling loop's small steps cost no timer each.
constexpr double AheadMs = 1;
// Behind the page's clock by more than this (a hidden tab, a wait for the friend), the machine
// goes on from where it is rather than race to catch up.
constexpr double SkipAheadMs = 100;
// While the machine runs on or waits for the friend, the screen is looked at this often (a
// display frame).
constexpr double ServiceGapMs = 16;
constexpr double PingPeriodMs = 500;
// Waiting for the friend's inputs, the page looks again this often unless a message comes.
constexpr double HoldLookMs = 50;
// Catching up with a game taken up, the page gets a turn this often.
constexpr double CatchUpTurnMs = 50;

}  // namespace

OnlineGame::OnlineGame(host::online::Player me, int64_t clock_start_s) : lockstep_(me) {
  lockstep_.SayHello(clock_start_s);
  Send();
}

std::unique_ptr<pc::Clock> OnlineGame::MakeClock(std::function<int64_t(int64_t)> service) {
  service_ = std::move(service);
  host::online::LockstepClock::Host& pacing = *this;
  auto clock = std::make_unique<host::online::LockstepClock>(lockstep_, pacing);
  clock_ = clock.get();
  clock_->Record(&applied_);
  if (end_us_) clock_->EndAt(*end_us_);
  return clock;
}

void OnlineGame::Attach(host::HostCore& core, host::Recorder* script) {
  seats_.emplace(core);
  clock_->Attach(core, *seats_);
  clock_->RecordScript(script);
  hands_.emplace(lockstep_, *clock_);
}

double OnlineGame::DueAtPageMs(int64_t machine_us) const {
  return origin_ms_ ? *origin_ms_ + double(machine_us) / UsPerMs : PageNowMs();
}

bool OnlineGame::Receive(const uint8_t* bytes, size_t size) {
  lockstep_.Receive(std::span(bytes, size), static_cast<int64_t>(PageNowMs() * UsPerMs));
  Send();
  return holding_ || lockstep_.Ended() != host::online::Lockstep::End::None;
}

bool OnlineGame::TakeUpForNewFriend() {
  if (!clock_ || !lockstep_.SendGameSoFar(applied_, clock_->NowUs())) return false;
  Send();
  return true;
}

bool OnlineGame::WaitUntil(int64_t machine_us) {
  if (!lockstep_.HeardHello()) {
    WaitForOther();
    return false;
  }
  catching_up_ = lockstep_.TakingUp() && machine_us <= lockstep_.TakenUpThroughUs();
  if (catching_up_) {
    // The game so far, as fast as the machine goes: the page is paced anew where it ends.
    origin_ms_.reset();
    const double now = PageNowMs();
    if (now - last_catch_up_turn_ms_ >= CatchUpTurnMs) {
      last_catch_up_turn_ms_ = now;
      Turn(machine_us);
      Service(now, machine_us);
      Sleep(0, false);
    }
    return true;
  }
  const double machine_ms = double(machine_us) / UsPerMs;
  double now = PageNowMs();
  if (!origin_ms_ || now - (*origin_ms_ + machine_ms) > SkipAheadMs) origin_ms_ = now - machine_ms;
  // The machine goes on to `machine_us` with nothing of the game between: this page's inputs
  // are complete to there already (any made meanwhile is stamped beyond it), so that the
  // friend's page need not wait out this page's long pauses.
  Turn(machine_us);
  const double due = *origin_ms_ + machine_ms;
  now = PageNowMs();
  // Nothing of the game runs before `machine_us`: the sound is settled to there.
  if (due - now <= AheadMs) {
    // Running on (behind the page's clock, or a polling step): the screen now and then.
    if (now - last_service_ms_ >= ServiceGapMs) Service(now, machine_us);
    return true;
  }
  // The picture shows and the sound is fed as the machine begins to wait, as offline; the page
  // sleeps until the moment is due, or the screen or the sound want a turn, or a ping is due
  // (the player's input wakes it too; the friend's messages only at the horizon).
  const double wanted_ms = Service(now, machine_us);
  const double ping_in_ms = last_ping_ms_ + PingPeriodMs - now;
  Sleep(std::max(0.0, std::min({due - now, wanted_ms, ping_in_ms})), true);
  return PageNowMs() >= due - AheadMs;
}

void OnlineGame::WaitForOther() {
  const int64_t machine_now = clock_ ? clock_->NowUs() : 0;
  Turn(machine_now);
  if (PageNowMs() - last_service_ms_ >= ServiceGapMs) Service(PageNowMs(), machine_now);
  holding_ = true;
  Sleep(HoldLookMs, true);
  holding_ = false;
  Turn(machine_now);
}

double OnlineGame::Service(double now_ms, int64_t settled_us) {
  last_service_ms_ = now_ms;
  return service_ ? double(service_(settled_us)) / UsPerMs : ServiceGapMs;
}

void OnlineGame::Turn(int64_t machine_us) {
  if (stop_) throw host::HostStop{0, ""};
  const double now = PageNowMs();
  if (now - last_ping_ms_ >= PingPeriodMs) {
    last_ping_ms_ = now;
    lockstep_.SendPing(static_cast<int64_t>(now * UsPerMs));
  }
  lockstep_.Flush(machine_us);
  Send();
}

void OnlineGame::Send() {
  for (const std::vector<uint8_t>& m : lockstep_.TakeOutgoing())
    grunzel_online_send(m.data(), static_cast<int>(m.size()));
}

}  // namespace webhost
