// Grunzel in a web page. The game runs on the page's only thread, exactly as the program it is;
// wherever it waits, its clock gives the thread back to the browser (Asyncify), which meanwhile
// delivers the page's events to the functions below, draws and plays the sound. When the game
// ends the page says so and can start it again, on a new machine, without a reload.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/cycle/game_cycle.h"
#include "host/common/screen_files.h"
#include "host/sim/script.h"
#include "host/sim/script_runner.h"
#include "host/sim/sim_clock.h"
#include "host/web/browser.h"
#include "host/web/intro_player.h"
#include "host/web/key_codes.h"
#include "host/web/screen_view.h"
#include "host/web/sound_latch.h"
#include "host/web/test_steps.h"
#include "host/web/web_clock.h"
#include "pc/audio/audio_stream.h"
#include "pc/audio/sound_recorder.h"
#include "pc/dos/program_exit.h"
#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/machine/machine.h"

namespace webhost {
namespace {

// Where the page puts the game's files: the program's folder holds the intro beside it.
constexpr const char* ExecutablePath = "/grunzel/Grunzel";
// Tests only: where shots and logs go, for the test to read out of the page.
constexpr const char* TestOutputFolder = "/out";
constexpr double PlayAgainLookMs = 1000;
// On machine time the game gives the page a turn this often (page milliseconds), so that it
// draws and the test can watch.
constexpr double MachineTimeTurnMs = 30;
constexpr int64_t UsPerMs = 1000;

// Tests only: how the next game runs.
struct TestOptions {
  bool active = false;
  bool machine_time = false;  // a whole script on machine time, as grunzel-sim runs it
  int64_t clock_start_s = 0;  // the time of day at switch-on (seconds since 1970); 0: now
  bool show_intro = false;    // off: the intro counts as played at once, as in grunzel-sim
  std::string script;
};

// One game from switch-on to its end.
class Session {
 public:
  explicit Session(const TestOptions& test) : test_(test) {
    if (test_.machine_time) {
      sim::ParseResult parsed = sim::ParseScript(test_.script, "page");
      script_ = std::make_unique<sim::ScriptRunner>(std::move(parsed.steps), "page", sim::Never);
      clock_ = std::make_unique<sim::SimClock>(test_.clock_start_s * 1'000'000,
                                               [this](int64_t now) { return MachineTurn(now); });
    } else {
      auto web = std::make_unique<WebClock>([this](int64_t) { return Service(); },
                                            [this] { return latch_.Sounding(); });
      web_clock_ = web.get();
      if (test_.clock_start_s) web->SetWallStartUs(test_.clock_start_s * 1'000'000);
      clock_ = std::move(web);
    }
    intro_.SetShowNothing(test_.active && !test_.show_intro);
    machine_ = std::make_unique<pc::Machine>(*clock_, intro_, pc::MachineConfig{ExecutablePath});
    view_ = std::make_unique<ScreenView>(*machine_);
    machine_->sound.Subscribe(&latch_);
    if (test_.active) machine_->sound.Subscribe(&recorder_);
    machine_->console.SetTranscript([this](std::string_view text) { KeepLastLine(text); });
    if (script_) script_->Attach(machine_.get(), [this](const std::string& name) { Shot(name); });
  }

  // Runs the game to its end; returns its exit code.
  int Run() {
    pc::InstallMachine(machine_.get());
    game::ResetGameGlobals();
    int code = 0;
    try {
      game::RunGame();
    } catch (const pc::ProgramExit& e) {
      code = e.code;
    } catch (const HostStop&) {
      code = 0;
    } catch (const sim::SimStop& stop) {
      code = stop.code;
      if (!stop.message.empty()) std::fprintf(stderr, "Grunzel: %s\n", stop.message.c_str());
    }
    view_->Present(PageNowMs());
    if (test_.active) WriteLogs();
    pc::InstallMachine(nullptr);
    return code;
  }

  const std::string& LastLine() const { return last_line_; }

  void Key(std::string_view code, std::string_view key, bool down, bool ctrl) {
    if (intro_.Playing()) {
      if (down && (code == "Escape" || code == "Enter" || code == "NumpadEnter" || code == "Space"))
        intro_.Skip();
      Wake();
      return;
    }
    pc::Keyboard& kb = machine_->keyboard;
    if (down && ctrl && (code == "Pause" || key == "Pause" || key == "Cancel")) {
      kb.Break();
      Wake();
      return;
    }
    const PageKey k = MapPageKey(code, key);
    if (k.make_code == 0) {
      // A character with no key of a PC keyboard (typed through a layout or a compose key).
      if (down && !ctrl) PushText(key, 0);
      Wake();
      return;
    }
    kb.KeyEvent(k.make_code, k.grey, down);
    if (down) {
      held_.push_back(k);
    } else {
      std::erase_if(
          held_, [&k](const PageKey& h) { return h.make_code == k.make_code && h.grey == k.grey; });
    }
    if (down && !IsModifier(k.make_code)) {
      if (k.control_character) {
        kb.PushKeystroke({k.control_character, k.make_code});
      } else if (ctrl && key.size() == 1 &&
                 ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
        // Ctrl with a letter types its control character.
        kb.PushKeystroke({static_cast<uint8_t>((key[0] | 0x20) - 'a' + 1), k.make_code});
      } else if (!ctrl && !PushText(key, k.make_code)) {
        kb.PushKeystroke({0, k.make_code});
      }
    }
    Wake();
  }

  // A lost focus: every held key goes up, so none stays held for the game.
  void ReleaseAll() {
    for (const PageKey& k : held_) machine_->keyboard.KeyEvent(k.make_code, k.grey, false);
    held_.clear();
    for (uint16_t bit : {pc::LeftButton, pc::RightButton, pc::MiddleButton})
      machine_->mouse.SetButton(bit, false);
    Wake();
  }

  void Pointer(double fx, double fy) {
    const int height = machine_->mouse.VirtualHeight();
    machine_->mouse.MoveTo(static_cast<int>(fx * pc::ScreenWidth), static_cast<int>(fy * height));
    Wake();
  }

  void Button(uint16_t bit, bool down) {
    if (intro_.Playing()) {
      if (down) intro_.Skip();
    } else {
      machine_->mouse.SetButton(bit, down);
    }
    Wake();
  }

  int MouseVirtualHeight() { return machine_->mouse.VirtualHeight(); }

  // The page's audio started at `rate_hz`: the stream takes over from the latch.
  void StartAudio(int rate_hz) {
    if (stream_) return;
    stream_ = std::make_unique<pc::AudioStream>(*clock_, rate_hz);
    latch_.StartFeeding(stream_.get(), clock_->NowUs());
  }
  int16_t* RenderAudio(int frames) {
    if (!stream_) return nullptr;
    audio_.resize(frames);
    stream_->Render(audio_.data(), frames);
    return audio_.data();
  }

  void Stop() {
    if (web_clock_) web_clock_->RequestStop();
  }

  // Tests only.
  bool ScreenShows(const sim::Step& step) { return sim::ScreenShows(step, machine_->video); }
  bool ScreenHas(std::string_view utf8) {
    std::string cp437;
    for (size_t i = 0; i < utf8.size();)
      cp437 += static_cast<char>(pc::UnicodeToCp437(pc::NextUtf8(utf8, i)));
    return pc::TextOnScreen(machine_->video, cp437);
  }
  uint8_t LastScanCode() { return machine_->keyboard.ReadPort60(); }
  void Shot(const std::string& name) {
    pc::VideoState state;
    machine_->video.Snapshot(state);
    pc::ScreenOverlay overlay;
    int column, row;
    if (machine_->mouse.TextCursorCell(&column, &row)) {
      overlay.mouse_column = column;
      overlay.mouse_row = row;
    }
    if (!host::WriteShot(TestOutputFolder, name, state, overlay))
      std::fprintf(stderr, "Grunzel: cannot write shot %s\n", name.c_str());
  }

 private:
  int64_t Service() { return static_cast<int64_t>(view_->Present(PageNowMs()) * UsPerMs); }

  // On machine time: the script acts, and now and then the page gets a turn.
  int64_t MachineTurn(int64_t now_us) {
    const double now_ms = PageNowMs();
    if (now_ms - last_turn_ms_ >= MachineTimeTurnMs) {
      last_turn_ms_ = now_ms;
      view_->Present(now_ms);
      Sleep(0, false);
    }
    return script_->Advance(now_us);
  }

  // Types the character of `key` (one character, as KeyboardEvent.key gives it); false when the
  // key types none.
  bool PushText(std::string_view key, uint8_t make_code) {
    size_t i = 0;
    const char32_t ch = pc::NextUtf8(key, i);
    if (i != key.size() || ch < U' ') return false;
    const int cp437 = pc::UnicodeToCp437(ch);
    if (cp437 <= 0) return false;
    machine_->keyboard.PushKeystroke({static_cast<uint8_t>(cp437), make_code});
    return true;
  }

  void Wake() {
    if (web_clock_) web_clock_->InputArrived();
  }

  void KeepLastLine(std::string_view text) {
    for (char c : pc::ConsoleTextToUtf8(text)) {
      if (c == '\n') {
        if (!current_line_.empty()) last_line_ = current_line_;
        current_line_.clear();
      } else {
        current_line_ += c;
      }
    }
  }

  void WriteLogs() {
    const std::string out = TestOutputFolder;
    recorder_.WriteTonesCsv(out + "/tones.csv", clock_->NowUs());
    recorder_.WriteFmCsv(out + "/fm.csv");
  }

  TestOptions test_;
  std::unique_ptr<sim::ScriptRunner> script_;
  std::unique_ptr<pc::Clock> clock_;
  WebClock* web_clock_ = nullptr;
  IntroPlayer intro_{[this] { view_->Invalidate(); }};
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<ScreenView> view_;
  SoundLatch latch_;
  pc::SoundRecorder recorder_;
  std::unique_ptr<pc::AudioStream> stream_;
  std::vector<int16_t> audio_;
  std::vector<PageKey> held_;
  std::string current_line_, last_line_;
  double last_turn_ms_ = 0;
};

// The page's state between the functions it calls.
struct Page {
  Session* session = nullptr;
  int audio_rate_hz = 0;  // 0 until the page's audio runs
  bool play_again = false;
  bool test_mode = false;  // the page waits for the test to start a game
  TestOptions next_test;
  std::vector<sim::Step> test_steps;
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

EMSCRIPTEN_KEEPALIVE void grunzel_key(const char* code, const char* key, int down, int ctrl) {
  if (auto* s = ThePage().session) s->Key(code, key, down != 0, ctrl != 0);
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
EMSCRIPTEN_KEEPALIVE void grunzel_audio_started(int rate_hz) {
  ThePage().audio_rate_hz = rate_hz;
  if (auto* s = ThePage().session) s->StartAudio(rate_hz);
}
// Mono samples for the page's audio; null while there is nothing to play.
EMSCRIPTEN_KEEPALIVE int16_t* grunzel_render_audio(int frames) {
  auto* s = ThePage().session;
  return s ? s->RenderAudio(frames) : nullptr;
}
EMSCRIPTEN_KEEPALIVE void grunzel_play_again() {
  ThePage().play_again = true;
}

// Tests only.
EMSCRIPTEN_KEEPALIVE void grunzel_test_mode() {
  ThePage().test_mode = true;
}
EMSCRIPTEN_KEEPALIVE void grunzel_test_start(const char* script, int machine_time,
                                             double clock_start_s, int show_intro) {
  webhost::TestOptions& t = ThePage().next_test;
  t.active = true;
  t.machine_time = machine_time != 0;
  t.clock_start_s = static_cast<int64_t>(clock_start_s);
  t.show_intro = show_intro != 0;
  t.script = script;
  ThePage().play_again = true;
}
// The script's steps as JSON, kept for grunzel_test_screen_shows.
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_steps(const char* script) {
  static std::string json;
  json = webhost::ScriptStepsJson(script, "page");
  ThePage().test_steps = sim::ParseScript(script, "page").steps;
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
      webhost::Session session(test);
      page.session = &session;
      if (page.audio_rate_hz) session.StartAudio(page.audio_rate_hz);
      code = session.Run();
      last_line = session.LastLine();
      page.session = nullptr;
    }
    webhost::GameEnded(code, code != 0 ? last_line : std::string());
  }
}
