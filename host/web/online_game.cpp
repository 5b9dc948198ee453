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
// The page ahead of the friend's holds back once it is ahead by more than this (a smaller step
// is not worth a gap in the sound), and by at most this much at once (what a pong says is
// the friend's word).
constexpr int64_t HoldBackFromUs = 3'000;
constexpr int64_t LongestHoldBackUs = host::online::MaxInputDelayMs * 1000;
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
  hands_.emplace(lockstep_, [this] { return InputMomentUs(); });
}

double OnlineGame::DueAtPageMs(int64_t machine_us) const {
  return origin_ms_ ? *origin_ms_ + double(machine_us) / UsPerMs : PageNowMs();
}

int64_t OnlineGame::PacedUs(double page_ms) const {
  if (!origin_ms_) return host::online::Pong::NotPaced;
  return std::max<int64_t>(static_cast<int64_t>((page_ms - *origin_ms_) * UsPerMs), 0);
}

int64_t OnlineGame::InputMomentUs() const {
  return lockstep_.InputMomentUs(clock_ ? clock_->NowUs() : 0, PacedUs(PageNowMs()));
}

bool OnlineGame::Receive(const uint8_t* bytes, size_t size) {
  const double now = PageNowMs();
  lockstep_.Receive(std::span(bytes, size), static_cast<int64_t>(now * UsPerMs), PacedUs(now));
  Send();
  return holding_ || word_waits_ || lockstep_.Ended() != host::online::Lockstep::End::None;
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
  HoldBackIfAhead();
  // Until the machine reaches `machine_us` nothing of the game runs: this page's inputs are
  // said complete beyond there (any made meanwhile is stamped beyond it) once the word is due,
  // so that the friend's page need not wait out this page's long pauses.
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
  // sleeps until the moment is due, or the screen or the sound want a turn, or a ping or the
  // word to the friend is due (the player's input wakes it too; the friend's messages only
  // while it holds for them).
  const double wanted_ms = Service(now, machine_us);
  const double ping_in_ms = last_ping_ms_ + PingPeriodMs - now;
  // A word due already (the page's clock runs beyond the friend's horizon, which what it says
  // may not pass) waits for the friend's: the friend's message wakes the page then.
  const double word_in_ms = WordInMs(now);
  word_waits_ = word_in_ms <= 0;
  Sleep(std::max(0.0, std::min({due - now, wanted_ms, ping_in_ms,
                                word_waits_ ? HoldLookMs : word_in_ms})),
        true);
  word_waits_ = false;
  return PageNowMs() >= due - AheadMs;
}

void OnlineGame::HoldBackIfAhead() {
  const std::optional<int64_t> ahead = lockstep_.TakeAheadOfOtherUs();
  if (!ahead || *ahead < HoldBackFromUs) return;
  *origin_ms_ += double(std::min(*ahead, LongestHoldBackUs)) / UsPerMs;
}

void OnlineGame::WaitForOther() {
  const int64_t machine_now = clock_ ? clock_->NowUs() : 0;
  Turn(machine_now);
  if (PageNowMs() - last_service_ms_ >= ServiceGapMs) Service(PageNowMs(), machine_now);
  holding_ = true;
  const double word_in_ms = WordInMs(PageNowMs());
  Sleep(word_in_ms > 0 ? std::min(HoldLookMs, word_in_ms) : HoldLookMs, true);
  holding_ = false;
  Turn(machine_now);
}

double OnlineGame::WordInMs(double now_ms) const {
  const int64_t at = lockstep_.SayAgainAtUs();
  if (!origin_ms_ || at == host::online::NoMomentUs) return HoldLookMs;
  return *origin_ms_ + double(at) / UsPerMs - now_ms;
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
    lockstep_.SendPing(static_cast<int64_t>(now * UsPerMs), PacedUs(now));
  }
  // The word is due by the page's timeline, which the friend's follows, even while this
  // machine stands behind it (held for the friend's word, or running on after a stall).
  lockstep_.Flush(InputMomentUs(), machine_us);
  Send();
}

void OnlineGame::Send() {
  for (const std::vector<uint8_t>& m : lockstep_.TakeOutgoing())
    grunzel_online_send(m.data(), static_cast<int>(m.size()));
}

}  // namespace webhost
