// The game runs on the page's only thread, exactly as the program it is; wherever it waits, its
// clock gives the thread back to the browser (Asyncify), which meanwhile delivers the page's
// events to the session, draws and plays the sound.
#include "host/web/session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/core/machine_clock.h"
#include "host/core/script_actions.h"
#include "host/events/exit_codes.h"
#include "host/script/wait_checks.h"
#include "host/web/browser.h"
#include "host/web/key_codes.h"
#include "pc/fonts/cp437.h"

namespace webhost {
namespace {

// On machine time the game gives the page a turn this often (page milliseconds), so that it
// draws and the test can watch.
constexpr double MachineTimeTurnMs = 30;
// While the game draws, video memory is looked at no more often than this: the browser shows
// at most one picture a display frame (of 60 a second) anyway.
constexpr double LookGapMs = 16;
constexpr int64_t UsPerMs = 1000;
constexpr uint8_t Opaque = 255;

// Tests only: the machine's time of day as a test asks for it (the host core reads it), at wall
// time standing still at the simulator's clock start, so that the race draws the same track.
void SetTestTimeOfDay(const TestOptions& test) {
  if (test.active && !test.machine_time && !test.paced && test.clock_start_s) {
    setenv(host::TestTimeOfDayVariable, std::to_string(test.clock_start_s).c_str(), 1);
  } else {
    unsetenv(host::TestTimeOfDayVariable);
  }
}

}  // namespace

Page& ThePage() {
  static Page page;
  return page;
}

Session::Session(const TestOptions& test, int audio_rate_hz, OnlineGame* online)
    : test_(test), online_(online), clock_start_s_(ClockStartS(test)), recorder_(clock_start_s_) {
  clock_ = MakeClock();
  sound_ = std::make_unique<PageSound>(audio_rate_hz, [this](int64_t us) {
    if (online_) return online_->DueAtPageMs(us);
    return web_clock_ ? web_clock_->DueAtPageMs(us) : PageNowMs();
  });
  // A game taken up online shows no intro: its player saw it before the page reloaded.
  intro_.SetShowNothing((test_.active && !test_.show_intro) || (online_ && online_->TakingUp()));
  SetTestTimeOfDay(test_);
  core_ = std::make_unique<host::HostCore>(*clock_, intro_, ProgramFolder);
  if (web_clock_ || online_) core_->SetRecorder(&recorder_);
  if (online_) {
    online_->Attach(*core_, &recorder_);
    input_ = std::make_unique<host::HostInput>(online_->Hands(), &intro_);
  } else {
    input_ = std::make_unique<host::HostInput>(*core_, &intro_);
  }
  presenter_ = std::make_unique<host::ScreenPresenter>(*core_);
  touch_and_pads_ = std::make_unique<TouchAndPads>(*core_, *input_, [this] { Wake(); });
  pc::Machine& machine = core_->Machine();
  machine.sound.Subscribe(sound_.get());
  if (test_.active) OpenLogs();
  machine.console.SetTranscript([this](std::string_view text) { last_line_.Take(text); });
}

std::unique_ptr<pc::Clock> Session::MakeClock() {
  if (online_)
    return online_->MakeClock([this](int64_t settled_us) { return Service(settled_us); });
  if (test_.machine_time || test_.paced) {
    player_ =
        std::make_unique<script::ScriptPlayer>(script::ParseScript(test_.script, "page").steps, 0);
  }
  if (test_.machine_time) {
    return std::make_unique<host::MachineClock>(test_.clock_start_s * 1'000'000,
                                                [this](int64_t now) { return MachineTurn(now); });
  }
  // The game sees the input that arrived at each moment the clock stops at.
  auto moments = [this](int64_t now) {
    recorder_.At(now);
    return test_.paced ? ScriptTurn(now) : script::Never;
  };
  auto web = std::make_unique<WebClock>([this] { return Service(clock_->NowUs()); },
                                        std::move(moments), clock_start_s_ * 1'000'000);
  web_clock_ = web.get();
  return web;
}

int Session::Run() {
  const int code = core_->RunGame();
  recorder_.Finish(clock_->NowUs(), !core_->Stopped());
  if (!core_->StopMessage().empty())
    std::fprintf(stderr, "Grunzel: %s\n", core_->StopMessage().c_str());
  Present();
  // Tests only: what an online game shows at its end, to compare with the friend's page.
  if (test_.active && online_) Shot("end");
  if (test_.active) WriteLogs();
  return code;
}

host::HostInput::KeyOutcome Session::Key(std::string_view code, std::string_view key, bool down,
                                         bool ctrl, bool caps_lock, bool num_lock) {
  Wake();
  return input_->Key(KeyEventOf(code, key, down, ctrl,
                                {.known = true, .caps_lock = caps_lock, .num_lock = num_lock}));
}

void Session::ReleaseAll() {
  input_->FocusLost();
  Wake();
}

void Session::Pointer(double fx, double fy) {
  input_->PointerToFraction(fx, fy);
  Wake();
}

void Session::Button(uint16_t bit, bool down) {
  input_->Button(bit, down);
  Wake();
}

double Session::SkippedMs() const {
  return web_clock_ ? static_cast<double>(web_clock_->SkippedUs()) / UsPerMs : 0;
}

void Session::Stop() {
  if (web_clock_) web_clock_->RequestStop();
  if (online_) online_->RequestStop();
}

bool Session::ScreenShows(const script::Step& step) {
  return script::ScreenShows(step, core_->Machine().video);
}

bool Session::ScreenHas(std::string_view utf8) {
  script::Step step;
  step.kind = script::StepKind::WaitText;
  for (size_t i = 0; i < utf8.size();)
    step.text += static_cast<char>(pc::UnicodeToCp437(pc::NextUtf8(utf8, i)));
  return ScreenShows(step);
}

void Session::Shot(const std::string& name) {
  std::string error;
  if (!core_->WriteShot(TestOutputFolder, name, error))
    std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
}

// Feeds the sound what machine time has settled (up to `settled_us`: the game plays no sound
// before then) and draws the canvas if its picture changed; returns how many microseconds may
// pass before either wants to run again.
int64_t Session::Service(int64_t settled_us) {
  sound_->Feed(settled_us, !(online_ && online_->CatchingUp()));
  const double now_ms = PageNowMs();
  return std::min(static_cast<int64_t>(Present() * UsPerMs), sound_->UsUntilHungry(now_ms));
}

double Session::Present() {
  const double now_ms = PageNowMs();
  if (const pc::XrgbImage* image = presenter_->Frame(static_cast<int64_t>(now_ms))) {
    // The canvas takes red, green, blue and opacity bytes; only the rows that changed are
    // converted again, unless the picture's size changed with the mode.
    const size_t pixels = size_t(image->width) * size_t(image->height);
    const pc::RowBands* changed = &presenter_->Changed();
    pc::RowBands all;
    if (rgba_.size() != pixels * 4) {
      rgba_.resize(pixels * 4);
      all.Add(0, image->height);
      changed = &all;
    }
    for (const pc::RowBand& rows : changed->Bands()) {
      const size_t end = size_t(rows.end) * image->width;
      for (size_t i = size_t(rows.first) * image->width; i < end; ++i) {
        const uint32_t xrgb = image->pixels[i];
        rgba_[i * 4] = static_cast<uint8_t>(xrgb >> 16);
        rgba_[i * 4 + 1] = static_cast<uint8_t>(xrgb >> 8);
        rgba_[i * 4 + 2] = static_cast<uint8_t>(xrgb);
        rgba_[i * 4 + 3] = Opaque;
      }
    }
    ShowPicture(rgba_.data(), image->width, image->height, *changed);
  }
  // The canvas's own pointer is the one over the picture.
  if (page_pointer_.Update(true, presenter_->PointerShown()))
    HidePagePointer(page_pointer_.Hidden());
  if (presenter_->Drawing()) return LookGapMs;
  return presenter_->MsUntilOwnChange(now_ms);
}

// On machine time: the script acts, and now and then the page gets a turn.
int64_t Session::MachineTurn(int64_t now_us) {
  const double now_ms = PageNowMs();
  if (now_ms - last_turn_ms_ >= MachineTimeTurnMs) {
    last_turn_ms_ = now_ms;
    sound_->Feed(now_us);
    Present();
    Sleep(0, false);
  }
  return ScriptTurn(now_us);
}

int64_t Session::ScriptTurn(int64_t now_us) {
  now_us_ = now_us;
  const int64_t next = player_->Advance(now_us, *this);
  if (player_->TimedOut()) throw host::HostStop{host::exit_codes::TimedOut, "a wait timed out"};
  if (player_->Ended()) throw host::HostStop{0, ""};
  return next;
}

// On machine time the script's steps go to the host core as grunzel-sim's do.
void Session::Act(const script::Step& step) {
  if (host::ActOnGame(step, *core_)) return;
  if (step.kind == script::StepKind::Shot) Shot(step.text);
  if (step.kind == script::StepKind::CloseWindow) throw host::HostStop{0, ""};
}

int64_t Session::ClockStartS(const TestOptions& test) {
  if (test.clock_start_s) return test.clock_start_s;
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Session::Wake() {
  if (web_clock_) web_clock_->InputArrived();
}

// Tests only: the tone log and the chip's writes, as grunzel-sim writes them.
void Session::OpenLogs() {
  const std::string out = TestOutputFolder;
  std::string error;
  if (!sound_files_.Open({.fm_csv = out + "/fm.csv", .tones_csv = out + "/tones.csv"}, error))
    std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
  core_->Machine().sound.Subscribe(&sound_files_);
}

void Session::WriteLogs() {
  std::string error;
  if (!sound_files_.Close(clock_->NowUs(), error))
    std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
}

}  // namespace webhost
