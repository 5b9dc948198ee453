// Grunzel in a web page. The game runs on the page's only thread, exactly as the program it is;
// wherever it waits, its clock gives the thread back to the browser (Asyncify), which meanwhile
// delivers the page's events to the functions below, draws and plays the sound. When the game
// ends the page says so and can start it again, on a new machine, without a reload.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/core/host_core.h"
#include "host/core/last_line.h"
#include "host/core/machine_clock.h"
#include "host/core/recorder.h"
#include "host/core/screen_presenter.h"
#include "host/core/script_actions.h"
#include "host/script/script.h"
#include "host/script/script_player.h"
#include "host/script/wait_checks.h"
#include "host/web/browser.h"
#include "host/web/intro_player.h"
#include "host/web/key_codes.h"
#include "host/web/page_sound.h"
#include "host/web/test_steps.h"
#include "host/web/touch_and_pads.h"
#include "host/web/web_clock.h"
#include "pc/audio/sound_files.h"
#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"

namespace webhost {
namespace {

// Where the page puts the game's files: the program's folder holds the intro beside it.
constexpr const char* ProgramFolder = "/grunzel";
// Tests only: where shots and logs go, for the test to read out of the page.
constexpr const char* TestOutputFolder = "/out";
constexpr double PlayAgainLookMs = 1000;
// On machine time the game gives the page a turn this often (page milliseconds), so that it
// draws and the test can watch.
constexpr double MachineTimeTurnMs = 30;
// While the game draws, video memory is looked at no more often than this: the browser shows
// at most one picture a display frame (of 60 a second) anyway.
constexpr double LookGapMs = 16;
constexpr int64_t UsPerMs = 1000;
constexpr int TimedOutExitCode = 124;
constexpr uint8_t Opaque = 255;

// Tests only: how the next game runs.
struct TestOptions {
  bool active = false;
  bool machine_time = false;  // a whole script on machine time, as grunzel-sim runs it
  bool paced = false;         // the script on the page's own clock, paced to the page's time
  int64_t clock_start_s = 0;  // the time of day at switch-on (seconds since 1970); 0: now
  bool show_intro = false;    // off: the intro counts as played at once, as in grunzel-sim
  std::string script;
};

// Tests only: the machine's time of day as a test asks for it (the host core reads it), at wall
// time standing still at the simulator's clock start, so that the race draws the same track.
void SetTestTimeOfDay(const TestOptions& test) {
  if (test.active && !test.machine_time && !test.paced && test.clock_start_s) {
    setenv(host::TestTimeOfDayVariable, std::to_string(test.clock_start_s).c_str(), 1);
  } else {
    unsetenv(host::TestTimeOfDayVariable);
  }
}

// One game from switch-on to its end, through the host core: the page adds its event loop (the
// clock's waits), its clock and its outputs.
class Session final : script::ScriptPlayer::Host {
 public:
  Session(const TestOptions& test, int audio_rate_hz)
      : test_(test), clock_start_s_(ClockStartS(test)), recorder_(clock_start_s_) {
    if (test_.machine_time || test_.paced) {
      player_ = std::make_unique<script::ScriptPlayer>(
          script::ParseScript(test_.script, "page").steps, 0);
    }
    if (test_.machine_time) {
      clock_ = std::make_unique<host::MachineClock>(
          test_.clock_start_s * 1'000'000, [this](int64_t now) { return MachineTurn(now); });
    } else {
      // The game sees the input that arrived at each moment the clock stops at.
      auto moments = [this](int64_t now) {
        recorder_.At(now);
        return test_.paced ? ScriptTurn(now) : script::Never;
      };
      auto web = std::make_unique<WebClock>([this] { return Service(); }, std::move(moments),
                                            clock_start_s_ * 1'000'000);
      web_clock_ = web.get();
      clock_ = std::move(web);
    }
    sound_ = std::make_unique<PageSound>(audio_rate_hz, [this](int64_t us) {
      return web_clock_ ? web_clock_->DueAtPageMs(us) : PageNowMs();
    });
    intro_.SetShowNothing(test_.active && !test_.show_intro);
    SetTestTimeOfDay(test_);
    core_ = std::make_unique<host::HostCore>(*clock_, intro_, ProgramFolder);
    if (web_clock_) core_->SetRecorder(&recorder_);
    presenter_ = std::make_unique<host::ScreenPresenter>(*core_);
    touch_and_pads_ = std::make_unique<TouchAndPads>(*core_, intro_, [this] { Wake(); });
    pc::Machine& machine = core_->Machine();
    machine.sound.Subscribe(sound_.get());
    if (test_.active) OpenLogs();
    machine.console.SetTranscript([this](std::string_view text) { last_line_.Take(text); });
  }

  // Runs the game to its end; returns its exit code.
  int Run() {
    const int code = core_->RunGame();
    recorder_.Finish(clock_->NowUs(), !core_->Stopped());
    if (!core_->StopMessage().empty())
      std::fprintf(stderr, "Grunzel: %s\n", core_->StopMessage().c_str());
    Present();
    if (test_.active) WriteLogs();
    return code;
  }

  const std::string& LastLine() const { return last_line_.Text(); }

  // A key by KeyboardEvent.code and .key; with Ctrl held (for Ctrl+Break) and the locks.
  void Key(std::string_view code, std::string_view key, bool down, bool ctrl, bool caps_lock,
           bool num_lock) {
    Wake();
    if (intro_.Playing()) {
      if (down && (code == "Escape" || code == "Enter" || code == "NumpadEnter" || code == "Space"))
        intro_.Skip();
      return;
    }
    if (down && ctrl && (code == "Pause" || key == "Pause" || key == "Cancel")) {
      core_->Break();
      return;
    }
    const bool types_text = Typed(key);
    const pc::KeyPosition position = MapPageKey(code, key);
    if (position.make_code == 0) {
      // A character with no key of a PC keyboard (typed through a layout or a compose key).
      if (down && types_text) core_->Text(key);
      return;
    }
    if (!down) {
      core_->KeyUp(position);
      std::erase(held_, position);
      return;
    }
    held_.push_back(position);
    core_->SetLocks(caps_lock, num_lock);
    core_->KeyDown(position, types_text ? pc::CharacterFrom::Text : pc::CharacterFrom::Table);
    if (types_text) core_->Text(key);
  }

  // A lost focus: every held key and button goes up, so none stays held for the game.
  void ReleaseAll() {
    for (const pc::KeyPosition& k : held_) core_->KeyUp(k);
    held_.clear();
    for (uint16_t bit : {pc::LeftButton, pc::RightButton, pc::MiddleButton})
      core_->Button(bit, false);
    Wake();
  }

  void Pointer(double fx, double fy) {
    core_->PointerToFraction(fx, fy);
    Wake();
  }

  void Button(uint16_t bit, bool down) {
    if (intro_.Playing()) {
      if (down) intro_.Skip();
    } else {
      core_->Button(bit, down);
    }
    Wake();
  }

  int MouseVirtualHeight() { return core_->Machine().mouse.VirtualHeight(); }

  double SkippedMs() const {
    return web_clock_ ? static_cast<double>(web_clock_->SkippedUs()) / UsPerMs : 0;
  }

  void Stop() {
    if (web_clock_) web_clock_->RequestStop();
  }

  // Tests only.
  bool ScreenShows(const script::Step& step) {
    return script::ScreenShows(step, core_->Machine().video);
  }
  bool ScreenHas(std::string_view utf8) {
    script::Step step;
    step.kind = script::StepKind::WaitText;
    for (size_t i = 0; i < utf8.size();)
      step.text += static_cast<char>(pc::UnicodeToCp437(pc::NextUtf8(utf8, i)));
    return ScreenShows(step);
  }
  uint8_t LastScanCode() { return core_->Machine().keyboard.ReadPort60(); }
  // The session's input so far as a script that grunzel-sim replays (the page's own clock).
  const std::string& Replay() const { return recorder_.Text(); }

  void Shot(const std::string& name) {
    std::string error;
    if (!core_->WriteShot(TestOutputFolder, name, error))
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
  }

 private:
  // Whether KeyboardEvent.key is the one character the key types.
  static bool Typed(std::string_view key) {
    size_t i = 0;
    const char32_t ch = pc::NextUtf8(key, i);
    return i == key.size() && ch >= U' ' && ch != U'\x7f';
  }

  // Feeds the sound what machine time has settled and draws the canvas if its picture changed;
  // returns how many microseconds may pass before either wants to run again.
  int64_t Service() {
    sound_->Feed(clock_->NowUs());
    const double now_ms = PageNowMs();
    return std::min(static_cast<int64_t>(Present() * UsPerMs), sound_->UsUntilHungry(now_ms));
  }

  double Present() {
    const double now_ms = PageNowMs();
    if (const pc::XrgbImage* image = presenter_->Frame(static_cast<int64_t>(now_ms))) {
      // The canvas takes red, green, blue and opacity bytes; only the rows that changed are
      // converted again, unless the picture's size changed with the mode.
      const size_t pixels = size_t(image->width) * size_t(image->height);
      pc::RowBand rows = presenter_->Changed().Span();
      if (rgba_.size() != pixels * 4) {
        rgba_.resize(pixels * 4);
        rows = {0, image->height};
      }
      for (size_t i = size_t(rows.first) * image->width; i < size_t(rows.end) * image->width; ++i) {
        const uint32_t xrgb = image->pixels[i];
        rgba_[i * 4] = static_cast<uint8_t>(xrgb >> 16);
        rgba_[i * 4 + 1] = static_cast<uint8_t>(xrgb >> 8);
        rgba_[i * 4 + 2] = static_cast<uint8_t>(xrgb);
        rgba_[i * 4 + 3] = Opaque;
      }
      ShowPicture(rgba_.data(), image->width, image->height);
    }
    if (presenter_->PointerShown() != page_pointer_hidden_) {
      page_pointer_hidden_ = presenter_->PointerShown();
      HidePagePointer(page_pointer_hidden_);
    }
    if (presenter_->Drawing()) return LookGapMs;
    return presenter_->MsUntilOwnChange(now_ms);
  }

  // On machine time: the script acts, and now and then the page gets a turn.
  int64_t MachineTurn(int64_t now_us) {
    const double now_ms = PageNowMs();
    if (now_ms - last_turn_ms_ >= MachineTimeTurnMs) {
      last_turn_ms_ = now_ms;
      sound_->Feed(now_us);
      Present();
      Sleep(0, false);
    }
    return ScriptTurn(now_us);
  }
  // The script's steps at machine moment `now_us`.
  int64_t ScriptTurn(int64_t now_us) {
    now_us_ = now_us;
    const int64_t next = player_->Advance(now_us, *this);
    if (player_->TimedOut()) throw host::HostStop{TimedOutExitCode, "a wait timed out"};
    if (player_->Ended()) throw host::HostStop{0, ""};
    return next;
  }

  // script::ScriptPlayer::Host, on machine time: the script's steps go to the host core as
  // grunzel-sim's do.
  void Act(const script::Step& step) override {
    if (host::ActOnGame(step, *core_)) return;
    if (step.kind == script::StepKind::Shot) Shot(step.text);
    if (step.kind == script::StepKind::CloseWindow) throw host::HostStop{0, ""};
  }
  bool Holds(const script::Step& step) override { return ScreenShows(step); }
  int64_t NowUs() override { return now_us_; }

  void Wake() {
    if (web_clock_) web_clock_->InputArrived();
  }

  // Tests only: the tone log and the chip's writes, as grunzel-sim writes them.
  void OpenLogs() {
    const std::string out = TestOutputFolder;
    std::string error;
    if (!sound_files_.Open({.fm_csv = out + "/fm.csv", .tones_csv = out + "/tones.csv"}, error))
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
    core_->Machine().sound.Subscribe(&sound_files_);
  }
  void WriteLogs() {
    std::string error;
    if (!sound_files_.Close(clock_->NowUs(), error))
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
  }

  // The time of day at switch-on in whole seconds, so that a replay starts at it too.
  static int64_t ClockStartS(const TestOptions& test) {
    if (test.clock_start_s) return test.clock_start_s;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  TestOptions test_;
  int64_t clock_start_s_;
  host::Recorder recorder_;
  std::unique_ptr<script::ScriptPlayer> player_;
  std::unique_ptr<pc::Clock> clock_;
  WebClock* web_clock_ = nullptr;
  IntroPlayer intro_{[this] { presenter_->Invalidate(); }};
  std::unique_ptr<host::HostCore> core_;
  std::unique_ptr<host::ScreenPresenter> presenter_;
  std::unique_ptr<TouchAndPads> touch_and_pads_;
  std::unique_ptr<PageSound> sound_;
  pc::SoundFiles sound_files_;
  std::vector<uint8_t> rgba_;
  std::vector<pc::KeyPosition> held_;
  host::LastLine last_line_;
  bool page_pointer_hidden_ = false;
  double last_turn_ms_ = 0;
  int64_t now_us_ = 0;
};

// The page's state between the functions it calls.
struct Page {
  Session* session = nullptr;
  int audio_rate_hz = 48000;  // the rate of the page's audio (page.js tells it at the start)
  bool play_again = false;
  bool test_mode = false;  // the page waits for the test to start a game
  double last_skipped_ms = 0;
  std::string last_replay;
  TestOptions next_test;
  std::vector<script::Step> test_steps;
};

Page& ThePage() {
  static Page page;
  return page;
}

}  // namespace
}  // namespace webhost

using webhost::ThePage;

// The page's script calls these (page.js).
extern "C" {

// `locks`: 1 for Caps Lock, 2 for Num Lock.
EMSCRIPTEN_KEEPALIVE void grunzel_key(const char* code, const char* key, int down, int ctrl,
                                      int locks) {
  if (auto* s = ThePage().session) s->Key(code, key, down != 0, ctrl != 0, locks & 1, locks & 2);
}
EMSCRIPTEN_KEEPALIVE void grunzel_release_all() {
  if (auto* s = ThePage().session) s->ReleaseAll();
}
// The pointer's place as fractions of the picture, 0 <= f < 1.
EMSCRIPTEN_KEEPALIVE void grunzel_pointer(double fx, double fy) {
  if (auto* s = ThePage().session) s->Pointer(fx, fy);
}
EMSCRIPTEN_KEEPALIVE void grunzel_button(int bit, int down) {
  if (auto* s = ThePage().session) s->Button(static_cast<uint16_t>(bit), down != 0);
}
EMSCRIPTEN_KEEPALIVE int grunzel_mouse_virtual_height() {
  auto* s = ThePage().session;
  return s ? s->MouseVirtualHeight() : pc::MouseDriver::TextVirtualHeight;
}
// The session's input as a script for grunzel-sim: the game that runs, else the last one.
EMSCRIPTEN_KEEPALIVE const char* grunzel_replay() {
  auto* s = ThePage().session;
  if (s) ThePage().last_replay = s->Replay();
  return ThePage().last_replay.c_str();
}
// The rate of the page's audio, before the first game starts.
EMSCRIPTEN_KEEPALIVE void grunzel_audio_rate(int rate_hz) {
  ThePage().audio_rate_hz = rate_hz;
}
EMSCRIPTEN_KEEPALIVE void grunzel_play_again() {
  ThePage().play_again = true;
}

// Tests only.
EMSCRIPTEN_KEEPALIVE void grunzel_test_mode() {
  ThePage().test_mode = true;
}
// `clock`: 0 the page's own clock with the test's events, 1 the script on machine time, 2 the
// script on the page's own clock.
EMSCRIPTEN_KEEPALIVE void grunzel_test_start(const char* script, int clock, double clock_start_s,
                                             int show_intro) {
  webhost::TestOptions& t = ThePage().next_test;
  t.active = true;
  t.machine_time = clock == 1;
  t.paced = clock == 2;
  t.clock_start_s = static_cast<int64_t>(clock_start_s);
  t.show_intro = show_intro != 0;
  t.script = script;
  ThePage().play_again = true;
}
// The script's steps as JSON, kept for grunzel_test_screen_shows.
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_steps(const char* script) {
  static std::string json;
  json = webhost::ScriptStepsJson(script, "page");
  std::string error;
  ThePage().test_steps = webhost::PlayedSteps(script, "page", error);
  return json.c_str();
}
EMSCRIPTEN_KEEPALIVE int grunzel_test_screen_shows(int step) {
  auto* s = ThePage().session;
  const auto& steps = ThePage().test_steps;
  if (!s || step < 0 || step >= int(steps.size())) return 0;
  return s->ScreenShows(steps[step]) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int grunzel_test_screen_has(const char* utf8) {
  auto* s = ThePage().session;
  return s && s->ScreenHas(utf8) ? 1 : 0;
}
// What the keyboard controller's port last gave: a key's make code, or with 80h its break code.
EMSCRIPTEN_KEEPALIVE int grunzel_test_last_scan_code() {
  auto* s = ThePage().session;
  return s ? s->LastScanCode() : 0;
}
EMSCRIPTEN_KEEPALIVE void grunzel_test_shot(const char* name) {
  if (auto* s = ThePage().session) s->Shot(name);
}
// How much page time the game's clock skipped (a frozen or hidden tab), in milliseconds: in the
// game that runs, else in the last one.
EMSCRIPTEN_KEEPALIVE double grunzel_test_skipped_ms() {
  auto* s = ThePage().session;
  return s ? s->SkippedMs() : ThePage().last_skipped_ms;
}
EMSCRIPTEN_KEEPALIVE void grunzel_test_stop() {
  if (auto* s = ThePage().session) s->Stop();
}

}  // extern "C"

int main() {
  webhost::Page& page = ThePage();
  // In test mode the first game waits for the test to start it.
  page.play_again = !page.test_mode;
  for (;;) {
    while (!page.play_again) webhost::Sleep(webhost::PlayAgainLookMs, true);
    page.play_again = false;
    webhost::TestOptions test = std::exchange(page.next_test, {});
    int code;
    std::string last_line;
    {
      webhost::Session session(test, page.audio_rate_hz);
      page.session = &session;
      code = session.Run();
      last_line = session.LastLine();
      page.last_skipped_ms = session.SkippedMs();
      page.last_replay = session.Replay();
      page.session = nullptr;
    }
    webhost::GameEnded(code, code != 0 ? last_line : std::string());
  }
}
