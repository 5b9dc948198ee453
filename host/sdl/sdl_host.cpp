#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/core/host_core.h"
#include "host/core/last_line.h"
#include "host/core/recorder.h"
#include "host/core/screen_presenter.h"
#include "host/desktop/screenshot.h"
#include "host/desktop/user_folders.h"
#include "host/desktop/window_settings.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/frame_log.h"
#include "host/sdl/gamepads.h"
#include "host/sdl/key_map.h"
#include "host/sdl/real_clock.h"
#include "host/sdl/screen_window.h"
#include "host/sdl/test_input.h"
#include "host/sdl_renderer/library_messages.h"
#include "lib/files/whole_write.h"
#include "pc/audio/sound_files.h"

namespace sdlhost {
namespace {

constexpr int NoDisplayExitCode = 1;
constexpr int TestInputErrorExitCode = 2;
// What the console writes where the cursor stands when Ctrl+Break ends the game.
constexpr std::string_view BreakMark = "^C";
constexpr char GameTitle[] = "Grunzel";
// How long a screenshot's message stays in the title.
constexpr uint32_t TitleMessageMs = 4000;
#ifdef _WIN32
// A program without a console shows nobody what it prints: the title says where the picture went.
constexpr bool SavedShotInTitle = true;
#else
constexpr bool SavedShotInTitle = false;
#endif

// Says why there is no window and how a player gets one; gives the exit code for it.
int NoWindow(const char* reason) {
  std::fprintf(stderr,
               "Grunzel: cannot open a window (%s). Check that DISPLAY or WAYLAND_DISPLAY "
               "names a running display, or set SDL_VIDEODRIVER.\n",
               reason);
  return NoDisplayExitCode;
}

// The folder of this program: the game finds aaplay and its animation there.
std::string ProgramFolder() {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

std::filesystem::path SettingsPath() {
  const std::filesystem::path folder = desktop::SettingsFolder(desktop::ProcessEnvironment());
  return folder.empty() ? folder : folder / desktop::SettingsFileName;
}

// Where the window opens: as it was last closed, changed by the command line.
desktop::WindowPlacement OpeningPlacement(const desktop::WindowOptions& options) {
  std::optional<desktop::WindowPlacement> remembered;
  const std::filesystem::path settings = SettingsPath();
  std::string warning;
  if (settings.empty()) {
    warning = "no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
  } else {
    const desktop::WindowSettings read = desktop::ReadSettings(settings, warning);
    if (warning.empty()) remembered = read.window;
  }
  if (!warning.empty()) std::fprintf(stderr, "Grunzel: %s\n", warning.c_str());
  SDL_Rect usable{0, 0, desktop::PictureWidth, desktop::PictureHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  std::vector<desktop::Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d;
    if (SDL_GetDisplayBounds(i, &d) == 0) displays.push_back({d.x, d.y, d.w, d.h});
  }
  return desktop::ChoosePlacement(remembered, options, {usable.x, usable.y, usable.w, usable.h},
                                  displays);
}

class Host {
 public:
  Host(const desktop::WindowOptions& options, std::string record_path)
      : core_(clock_, programs_, ProgramFolder()),
        machine_(core_.Machine()),
        options_(options),
        record_path_(std::move(record_path)) {}

  int Run() {
    std::string error;
    if (!window_.Open(GameTitle, OpeningPlacement(options_), error)) {
      return NoWindow(error.c_str());
    }
    TellIntroWhere();
    test_input_ = TestInput::FromEnvironment(core_, window_, error);
    if (!error.empty()) {
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
      return TestInputErrorExitCode;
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
    if (test_input_ && test_input_->TimedOut()) return TestInputTimedOutExitCode;
    if (closed_) return 0;
    if (exit_code_ == pc::BreakExitCode) {
      ReportBreak();
    } else if (exit_code_ != 0 && !wrote_error_ && !last_line_.Text().empty()) {
      std::fprintf(stderr, "%s\n", last_line_.Text().c_str());
    }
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
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
    }
    machine_.sound.Subscribe(&sound_files_);
    sound_logs_ = true;
  }
  void CloseTestSoundLogs() {
    std::string error;
    if (sound_logs_ && !sound_files_.Close(clock_.NowUs(), error)) {
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
    }
  }

  void WriteRecording() {
    if (record_path_.empty()) return;
    std::string error;
    const std::string& text = recorder_.Text();
    if (!files::WriteWhole(record_path_, text.data(), text.size(), error)) {
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
    }
  }

  void OpenAudio() {
    QuietSoundLibraryMessages();
    std::string error;
    machine_.sound.Subscribe(clock_.MachineSound());
    if (!audio_.Open(clock_.DeviceClock(), clock_.DueSound(), Wake, error)) {
      std::fprintf(stderr, "Grunzel: no audio device (%s); playing silently.\n", error.c_str());
    }
  }

  // The audio device sleeps through silence and opens again for the game's next sound.
  void TendAudio() {
    std::string error;
    if (!audio_.Tend(error)) {
      std::fprintf(stderr, "Grunzel: the audio device did not open again (%s); playing silently.\n",
                   error.c_str());
    }
  }

  // The screen's last line as it was before the break, without the mark the console wrote
  // after it, then what ended the game in a line of its own.
  void ReportBreak() const {
    std::string line = last_line_.Text();
    if (line.ends_with(BreakMark)) line.resize(line.size() - BreakMark.size());
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "ended by Ctrl+Break (exit code %d)\n", pc::BreakExitCode);
  }

  void KeepSettings() {
    const std::filesystem::path settings = SettingsPath();
    std::string error;
    if (!settings.empty() && !desktop::WriteSettings(settings, {window_.Remembered()}, error)) {
      std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
    }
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
      TendAudio();
      Present(SDL_GetTicks());
      RestoreTitle(SDL_GetTicks());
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
    UpdateDesktopPointer();
  }

  // The desktop's arrow would stand over a picture where the game shows no pointer of its own
  // (the race, a text screen without its mouse cursor): it is hidden there. Beside the picture,
  // and wherever the game shows its own, it is seen.
  void UpdateDesktopPointer() {
    double fx, fy;
    const bool over_picture =
        pointer_in_window_ && window_.PictureFraction(pointer_x_, pointer_y_, fx, fy);
    const bool hide = over_picture && !presenter_.PointerShown();
    if (hide != desktop_pointer_hidden_) {
      SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
      desktop_pointer_hidden_ = hide;
    }
  }

  void Screenshot() {
    pc::VideoState state;
    machine_.video.Snapshot(state);
    const std::time_t t = std::time(nullptr);
    const desktop::ScreenshotResult shot = desktop::SaveScreenshot(
        state, core_.SteadyOverlay(), desktop::PicturesFolder(desktop::ProcessEnvironment()),
        *std::localtime(&t));
    if (shot.saved) {
      std::printf("Screenshot saved to %s\n", shot.path.string().c_str());
      std::fflush(stdout);
      if (SavedShotInTitle) ShowInTitle("screenshot saved to " + shot.path.string());
    } else {
      std::fprintf(stderr, "Grunzel: screenshot not saved: %s\n", shot.error.c_str());
      ShowInTitle("screenshot not saved: " + shot.error);
    }
  }

  void ShowInTitle(const std::string& message) {
    window_.SetTitle(std::string(GameTitle) + " - " + message);
    title_until_ms_ = SDL_GetTicks() + TitleMessageMs;
  }

  void RestoreTitle(uint32_t now_ms) {
    if (title_until_ms_ == 0 || now_ms < title_until_ms_) return;
    window_.SetTitle(GameTitle);
    title_until_ms_ = 0;
  }

  // Alt+Enter, F11 and Ctrl+F5 belong to the window, not to the game.
  bool HostKey(const SDL_KeyboardEvent& k) {
    const bool alt = k.keysym.mod & KMOD_ALT, ctrl = k.keysym.mod & KMOD_CTRL;
    const SDL_Scancode sc = k.keysym.scancode;
    const bool fullscreen = (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)) ||
                            sc == SDL_SCANCODE_F11;
    const bool shot = ctrl && sc == SDL_SCANCODE_F5;
    if (k.type == SDL_KEYDOWN && !k.repeat) {
      if (fullscreen) {
        window_.ToggleFullscreen();
        TellIntroWhere();
      }
      if (shot) Screenshot();
    }
    return fullscreen || shot;
  }

  void Key(const SDL_KeyboardEvent& k) {
    if (HostKey(k)) return;
    const bool down = k.type == SDL_KEYDOWN;
    if (down && k.keysym.scancode == SDL_SCANCODE_PAUSE && (k.keysym.mod & KMOD_CTRL)) {
      core_.Break();
      return;
    }
    const PcKey key = MapKey(k.keysym);
    if (key.make_code == 0) return;
    if (!down) {
      core_.KeyUp(key.Position());
      return;
    }
    // The desktop keeps the locks (and their lights).
    core_.SetLocks(k.keysym.mod & KMOD_CAPS, k.keysym.mod & KMOD_NUM);
    core_.KeyDown(key.Position(),
                  key.types_text ? pc::CharacterFrom::Text : pc::CharacterFrom::Table);
  }

  void Mouse(int window_x, int window_y) {
    pointer_in_window_ = true;
    pointer_x_ = window_x;
    pointer_y_ = window_y;
    UpdateDesktopPointer();
    double fx, fy;
    window_.PictureFraction(window_x, window_y, fx, fy);
    core_.PointerToFraction(fx, fy);
  }

  static uint16_t ButtonBit(uint8_t sdl_button) {
    switch (sdl_button) {
      case SDL_BUTTON_LEFT:
        return pc::LeftButton;
      case SDL_BUTTON_RIGHT:
        return pc::RightButton;
      case SDL_BUTTON_MIDDLE:
        return pc::MiddleButton;
      default:
        return 0;
    }
  }

  // Input reaches the host core while the game waits, at a machine moment.
  void Handle(const SDL_Event& e) {
    auto hold = clock_.HoldGame();
    if (pads_.Handle(e)) {
      clock_.InputArrived();
      return;
    }
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_.Redraw();  // the window lost its picture: draw it again
        }
        if (e.window.event == SDL_WINDOWEVENT_MOVED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_.Moved();
          TellIntroWhere();
        }
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
          pointer_in_window_ = false;
          UpdateDesktopPointer();
        }
        return;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        Key(e.key);
        break;
      case SDL_TEXTINPUT:
        core_.Text(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        Mouse(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Mouse(e.button.x, e.button.y);
        if (uint16_t bit = ButtonBit(e.button.button)) {
          core_.Button(bit, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      default:
        return;
    }
    clock_.InputArrived();
  }

  // The time of day at switch-on in whole seconds, so that a recording's replay starts there.
  int64_t clock_start_s_ = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  RealClock clock_{clock_start_s_ * 1'000'000};
  pc::ChildProcessRunner runner_;
  RealClock::Programs programs_{clock_, runner_};
  host::HostCore core_;
  pc::Machine& machine_;
  desktop::WindowOptions options_;
  std::string record_path_;
  host::Recorder recorder_{clock_start_s_};
  pc::SoundFiles sound_files_;  // tests only
  bool sound_logs_ = false;
  ScreenWindow window_;
  Gamepads pads_{core_};
  std::unique_ptr<TestInput> test_input_;  // tests only
  AudioOutput audio_;
  host::ScreenPresenter presenter_{core_};
  FrameLog frame_log_;
  bool desktop_pointer_hidden_ = false;
  uint32_t title_until_ms_ = 0;  // when a message in the title gives way, 0 for none
  bool pointer_in_window_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;  // the desktop pointer's last place in the window
  host::LastLine last_line_;           // the game thread's, read after it ended
  std::atomic<bool> game_over_ = false;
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
