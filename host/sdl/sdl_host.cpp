// The game in a window: the game runs on its own thread, this one owns the window and runs its
// event loop, which hands input to the game (window_input.cpp), shows what the game drew, tends
// the audio device and the pads, and at the end reports why the game ended.
#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "host/core/host_core.h"
#include "host/core/last_line.h"
#include "host/core/recorder.h"
#include "host/core/screen_presenter.h"
#include "host/desktop/command_name.h"
#include "host/desktop/game_settings.h"
#include "host/desktop/intro_state.h"
#include "host/desktop/window_placement.h"
#include "host/events/exit_codes.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/frame_log.h"
#include "host/sdl/gamepads.h"
#include "host/sdl/intro_watch.h"
#include "host/sdl/real_clock.h"
#include "host/sdl/screen_window.h"
#include "host/sdl/test_input.h"
#include "host/sdl/window_input.h"
#include "host/sdl/window_setup.h"
#include "host/sdl/window_title.h"
#include "host/sdl_renderer/key_map.h"
#include "host/sdl_renderer/library_messages.h"
#include "host/sdl_renderer/placed_window.h"
#include "lib/files/whole_write.h"
#include "pc/audio/sound_files.h"

namespace sdlhost {
namespace {

namespace exit_codes = host::exit_codes;

// Says why there is no window and how a player gets one; gives the exit code for it.
int NoWindow(const char* reason) {
  desktop::Warn(std::string("cannot open a window (") + reason +
                "). Check that DISPLAY or WAYLAND_DISPLAY names a running display, or set "
                "SDL_VIDEODRIVER.");
  return exit_codes::Failed;
}

class Host {
 public:
  Host(const desktop::WindowOptions& options, std::string record_path)
      : core_(clock_, intro_, ProgramFolder()),
        machine_(core_.Machine()),
        options_(options),
        record_path_(std::move(record_path)) {}

  int Run() {
    std::string error;
    if (!window_.Open(GameTitle, OpeningPlacement(settings_.Read(), options_), error)) {
      return NoWindow(error.c_str());
    }
    TellIntroWhere();
    FollowIntro();
    test_input_ = TestInput::FromEnvironment(core_, window_, error);
    if (!error.empty()) {
      desktop::Warn(error);
      return exit_codes::Usage;
    }
    // The first frame (the empty text screen the game starts on) is shown before the audio
    // device and its filters are made, and before the game starts.
    Present(SDL_GetTicks());
    // Before the audio thread starts: SDL's hints, which the pads set, are not for two threads.
    pads_.Start();
    OpenAudio();
    machine_.console.SetTranscript([this](std::string_view text) { last_line_.Take(text); });
    // A message the game wrote to standard error says why it ended; the screen's last line
    // would then be an older one.
    machine_.streams.err = [this, err = machine_.streams.err](std::string_view text) {
      wrote_error_ = true;
      err(text);
    };
    // The window looks at video memory when the game, having drawn, begins to wait (or runs
    // the intro player): then the picture is whole, and a frame costs one look. The listeners
    // are in place before the game can write.
    machine_.video.SetFirstWriteListener([this] { drawn_ = true; });
    const auto show_drawn = [this] {
      if (drawn_.exchange(false)) Wake();
    };
    clock_.SetWaitListener(show_drawn);
    runner_.SetRunListener(show_drawn);
    if (!record_path_.empty()) {
      clock_.SetRecorder(&recorder_);
      core_.SetRecorder(&recorder_);
    }
    OpenTestSoundLogs();
    std::thread game([this] { RunGame(); });
    EventLoop();
    clock_.RequestStop();
    runner_.Stop();
    game.join();
    audio_.Close();
    KeepSettings();
    WriteRecording();
    CloseTestSoundLogs();
    if (test_input_ && test_input_->TimedOut()) return exit_codes::TimedOut;
    if (closed_) return exit_codes::Ended;
    ReportEnd();
    return exit_code_;
  }

 private:
  void RunGame() {
    clock_.RunGame([this] {
      exit_code_ = core_.RunGame();
      recorder_.Finish(clock_.NowUs(), !core_.Stopped());
    });
    game_over_ = true;
    Wake();
  }

  // Tests only: with GRUNZEL_TEST_SOUND_LOGS=DIR the chip's writes and the tones go to
  // DIR/fm.csv and DIR/tones.csv on machine time, as grunzel-sim writes them.
  void OpenTestSoundLogs() {
    const char* dir = std::getenv("GRUNZEL_TEST_SOUND_LOGS");
    if (!dir) return;
    const std::string folder = dir;
    std::string error;
    if (!sound_files_.Open({.fm_csv = folder + "/fm.csv", .tones_csv = folder + "/tones.csv"},
                           error)) {
      desktop::Warn(error);
    }
    machine_.sound.Subscribe(&sound_files_);
    sound_logs_ = true;
  }
  void CloseTestSoundLogs() {
    std::string error;
    if (sound_logs_ && !sound_files_.Close(clock_.NowUs(), error)) {
      desktop::Warn(error);
    }
  }

  void WriteRecording() {
    if (record_path_.empty()) return;
    std::string error;
    const std::string& text = recorder_.Text();
    if (!files::WriteWhole(record_path_, text.data(), text.size(), error)) {
      desktop::Warn(error);
    }
  }

  void OpenAudio() {
    QuietSoundLibraryMessages();
    std::string error;
    machine_.sound.Subscribe(clock_.MachineSound());
    if (!audio_.Open(clock_.DeviceClock(), clock_.DueSound(), Wake, error)) {
      desktop::Warn("no audio device (" + error + "); playing silently.");
    }
  }

  // The audio device sleeps through silence and opens again for the game's next sound.
  void TendAudio() {
    std::string error;
    if (!audio_.Tend(error)) {
      desktop::Warn("the audio device did not open again (" + error + "); playing silently.");
    }
  }

  // Why the game ended, on standard error, unless it said so itself: the screen's last line
  // (after Ctrl+Break as it was before the break), and what ended it in a line of its own.
  void ReportEnd() const {
    const std::string words = host::LastWords(exit_code_, last_line_.Text());
    if (exit_code_ == exit_codes::Break) {
      if (!words.empty()) std::fprintf(stderr, "%s\n", words.c_str());
      std::fprintf(stderr, "ended by Ctrl+Break (exit code %d)\n", exit_codes::Break);
    } else if (!wrote_error_ && !words.empty()) {
      std::fprintf(stderr, "%s\n", words.c_str());
    }
  }

  void KeepSettings() {
    std::string error;
    if (!settings_.Keep(window_.Remembered(), error)) desktop::Warn(error);
  }

  // When the intro ends, the window fills the screen or leaves it as the intro's last did.
  void FollowIntro() {
    runner_.SetChildVariable(desktop::IntroStateVariable, intro_state_.Path().string());
    runner_.SetEndListener([this] {
      intro_ended_ = true;
      Wake();
    });
  }

  // The intro player opens where the window is (or fills the same screen).
  void TellIntroWhere() {
    runner_.SetChildVariable(desktop::IntroWindowVariable,
                             desktop::FormatPlacement(window_.ForIntro()));
  }

  // Draws the window anew only when the picture changed: what the game wrote, a blink phase that
  // shows, the mouse cursor's cell.
  void EventLoop() {
    while (!game_over_) {
      if (test_input_) {
        auto hold = clock_.HoldGame();
        test_input_->Pump();
      }
      SDL_Event e;
      bool any = SDL_WaitEventTimeout(&e, static_cast<int>(WaitMs(SDL_GetTicks())));
      {
        auto hold = clock_.HoldGame();
        pads_.Update();  // their news queues behind what ended the wait
      }
      if (!any) any = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
      while (any) {
        if (e.type == SDL_QUIT) {
          closed_ = true;
          return;
        }
        Handle(e);
        any = SDL_PollEvent(&e);
      }
      {
        auto hold = clock_.HoldGame();
        pads_.EndOfPass();
      }
      if (intro_ended_.exchange(false) && window_.Follow(intro_state_.Take())) TellIntroWhere();
      TendAudio();
      Present(SDL_GetTicks());
      title_.Restore(SDL_GetTicks());
    }
  }

  // The window sleeps until a blink phase of its screen turns, input arrives, the game has
  // drawn or a plugged-in pad is to be read.
  uint32_t WaitMs(uint32_t now_ms) {
    uint32_t wait = pads_.MsUntilUpdate(static_cast<uint32_t>(presenter_.MsUntilOwnChange(now_ms)));
    if (test_input_) wait = std::min(wait, test_input_->MsUntilDue(now_ms));
    return wait;
  }

  static void Wake() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  }

  void Present(uint32_t now_ms) {
    const pc::XrgbImage* image = presenter_.Frame(now_ms);
    if (!image) return;
    window_.Show(*image, presenter_.Changed());
    frame_log_.Presented(SDL_GetTicks64());
    input_.PictureShown(presenter_.PointerShown());
  }

  // Alt+Enter, F11 and Ctrl+F5 belong to the window, not to the game.
  bool WindowKey(const SDL_KeyboardEvent& k) {
    const bool fullscreen = TogglesFullscreen(k.keysym);
    const bool shot = (k.keysym.mod & KMOD_CTRL) && k.keysym.scancode == SDL_SCANCODE_F5;
    if (k.type == SDL_KEYDOWN && !k.repeat) {
      if (fullscreen) {
        window_.ToggleFullscreen();
        TellIntroWhere();
      }
      if (shot) TakeScreenshot(core_, title_);
    }
    return fullscreen || shot;
  }

  // Input reaches the host core while the game waits, at a machine moment.
  void Handle(const SDL_Event& e) {
    auto hold = clock_.HoldGame();
    if (pads_.Handle(e)) {
      clock_.InputArrived();
      return;
    }
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.Redraw();  // the window lost its picture: draw it again
      }
      if (e.window.event == SDL_WINDOWEVENT_MOVED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.Moved();
        TellIntroWhere();
      }
    }
    if (input_.Handle(e)) clock_.InputArrived();
  }

  // The time of day at switch-on in whole seconds, so that a recording's replay starts there.
  int64_t clock_start_s_ = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  RealClock clock_{clock_start_s_ * 1'000'000};
  pc::ChildProcessRunner runner_;
  RealClock::Programs programs_{clock_, runner_};
  IntroWatch intro_{programs_};
  host::HostCore core_;
  pc::Machine& machine_;
  desktop::WindowOptions options_;
  desktop::GameSettings settings_{desktop::ProcessEnvironment(), desktop::Warn};
  std::string record_path_;
  host::Recorder recorder_{clock_start_s_};
  pc::SoundFiles sound_files_;  // tests only
  bool sound_logs_ = false;
  ScreenWindow window_;
  WindowTitle title_{window_};
  WindowInput input_{core_, intro_, window_,
                     [this](const SDL_KeyboardEvent& k) { return WindowKey(k); }};
  Gamepads pads_{core_, input_.Input()};
  std::unique_ptr<TestInput> test_input_;  // tests only
  AudioOutput audio_;
  host::ScreenPresenter presenter_{core_};
  FrameLog frame_log_;
  host::LastLine last_line_;  // the game thread's, read after it ended
  std::atomic<bool> game_over_ = false;
  desktop::IntroStateFile intro_state_;
  std::atomic<bool> intro_ended_ = false;  // set by the game thread after each intro
  // Whether the game wrote to video memory since the window last looked.
  std::atomic<bool> drawn_ = false;
  bool closed_ = false;
  bool wrote_error_ = false;  // the game thread's, read after it ended
  int exit_code_ = 0;
};

}  // namespace
}  // namespace sdlhost

namespace {

// Without a display named in the environment there is nothing to probe (and the probes of the
// display libraries print complaints of their own).
bool NoDisplayNamed() {
#ifdef __linux__
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
         !std::getenv("SDL_VIDEODRIVER");
#else
  return false;
#endif
}

// SDL falls back to drawing into memory when it finds no display; a player would see nothing.
bool OnlyAnInvisibleDisplay() {
  const char* chosen = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return chosen && std::string(chosen) == "offscreen" && !(asked && std::string(asked) == chosen);
}

#ifdef SIGHUP
// A closed terminal ends the game as SIGTERM does: SDL turns that into closing the window, which
// stops the intro player too.
extern "C" void OnHangUp(int) {
  std::raise(SIGTERM);
}
#endif

}  // namespace

namespace sdlhost {

int RunGrunzel(const desktop::WindowOptions& options, const std::string& record_path) {
  QuietLibraryMessages();
  NameTheProgram();
  if (NoDisplayNamed() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 ||
      OnlyAnInvisibleDisplay()) {
    const bool none = NoDisplayNamed() || OnlyAnInvisibleDisplay();
    const int code = NoWindow(none ? "no display found" : SDL_GetError());
    SDL_Quit();
    return code;
  }
#ifdef SIGHUP
  // After SDL_Init, which puts in the handlers of SIGTERM and SIGINT.
  std::signal(SIGHUP, OnHangUp);
#endif
  int code;
  {
    auto host = std::make_unique<Host>(options, record_path);
    code = host->Run();
  }
  SDL_Quit();
  return code;
}

}  // namespace sdlhost
