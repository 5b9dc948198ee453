// One game in the page from switch-on to its end, through the host core: the page adds its event
// loop (the clock's waits), its clock and its outputs. The page's calls (web_host.cpp, and for
// tests test_exports.cpp) reach the session that runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/desktop_pointer.h"
#include "host/core/host_core.h"
#include "host/core/host_input.h"
#include "host/core/last_line.h"
#include "host/core/recorder.h"
#include "host/core/screen_presenter.h"
#include "host/script/script.h"
#include "host/script/script_player.h"
#include "host/web/intro_player.h"
#include "host/web/online_game.h"
#include "host/web/page_sound.h"
#include "host/web/touch_and_pads.h"
#include "host/web/web_clock.h"
#include "pc/audio/sound_files.h"

namespace webhost {

// Where the page puts the game's files: the program's folder holds the intro beside it.
inline constexpr const char* ProgramFolder = "/grunzel";
// Tests only: where shots and logs go, for the test to read out of the page.
inline constexpr const char* TestOutputFolder = "/out";

// Tests only: how the next game runs.
struct TestOptions {
  bool active = false;
  bool machine_time = false;  // a whole script on machine time, as grunzel-sim runs it
  bool paced = false;         // the script on the page's own clock, paced to the page's time
  int64_t clock_start_s = 0;  // the time of day at switch-on (seconds since 1970); 0: now
  bool show_intro = false;    // off: the intro counts as played at once, as in grunzel-sim
  std::string script;
};

class Session final : script::ScriptPlayer::Host {
 public:
  // `audio_rate_hz`: the rate of the page's audio, which the sound is mixed at from switch-on.
  // `online`, when given, makes this one page of an online game: the game runs on its clock and
  // the player's input goes to its lockstep.
  Session(const TestOptions& test, int audio_rate_hz, OnlineGame* online = nullptr);

  // Runs the game to its end; returns its exit code.
  int Run();

  const std::string& LastLine() const { return last_line_.Text(); }

  // A key by KeyboardEvent.code and .key; with Ctrl held (for Ctrl+Break) and the locks.
  host::HostInput::KeyOutcome Key(std::string_view code, std::string_view key, bool down, bool ctrl,
                                  bool caps_lock, bool num_lock);
  // A lost focus: every held key and button goes up, so none stays held for the game.
  void ReleaseAll();
  void Pointer(double fx, double fy);
  void Button(uint16_t bit, bool down);
  int MouseVirtualHeight() { return core_->Machine().mouse.VirtualHeight(); }

  // How much page time the clock skipped (a frozen or hidden tab), in milliseconds.
  double SkippedMs() const;

  void Stop();

  // Tests only.
  bool ScreenShows(const script::Step& step);
  bool ScreenHas(std::string_view utf8);
  uint8_t LastScanCode() { return core_->Machine().keyboard.Port60Shown(); }
  void Shot(const std::string& name);
  // This machine goes its own way (its random generator draws once), as a fault would make it.
  void Desync() { core_->Machine().random.Next(); }
  // The session's input so far as a script that grunzel-sim replays (the page's own clock).
  const std::string& Replay() const { return recorder_.Text(); }

 private:
  // The game's clock: the online game's, machine time for a whole script, else the page's.
  std::unique_ptr<pc::Clock> MakeClock();
  int64_t Service(int64_t settled_us);
  double Present();
  int64_t MachineTurn(int64_t now_us);
  // The script's steps at machine moment `now_us`.
  int64_t ScriptTurn(int64_t now_us);
  // The time of day at switch-on in whole seconds, so that a replay starts at it too.
  static int64_t ClockStartS(const TestOptions& test);

  // script::ScriptPlayer::Host, on machine time.
  void Act(const script::Step& step) override;
  bool Holds(const script::Step& step) override { return ScreenShows(step); }
  int64_t NowUs() override { return now_us_; }

  void Wake();
  void OpenLogs();
  void WriteLogs();

  TestOptions test_;
  OnlineGame* online_;
  int64_t clock_start_s_;
  host::Recorder recorder_;
  std::unique_ptr<script::ScriptPlayer> player_;
  std::unique_ptr<pc::Clock> clock_;
  WebClock* web_clock_ = nullptr;
  IntroPlayer intro_{[this] { presenter_->Invalidate(); }};
  std::unique_ptr<host::HostCore> core_;
  std::unique_ptr<host::HostInput> input_;
  std::unique_ptr<host::ScreenPresenter> presenter_;
  std::unique_ptr<TouchAndPads> touch_and_pads_;
  std::unique_ptr<PageSound> sound_;
  pc::SoundFiles sound_files_;
  std::vector<uint8_t> rgba_;
  host::LastLine last_line_;
  host::DesktopPointer page_pointer_;
  double last_turn_ms_ = 0;
  int64_t now_us_ = 0;
};

// The page's state between the functions it calls.
struct Page {
  Session* session = nullptr;
  int audio_rate_hz = 48000;  // the rate of the page's audio (page.js tells it at the start)
  bool play_again = false;
  bool test_mode = false;  // the page waits for the test to start a game
  int games_ended = 0;
  double last_skipped_ms = 0;
  std::string last_replay;
  TestOptions next_test;
  // The online game (PageOnlineGame()) is the next session's.
  bool next_online = false;
  double online_test_end_ms = 0;  // tests only: online games of this length, with their logs
};

Page& ThePage();

}  // namespace webhost
