// The SDL window of the player; the frames are drawn by the game window's own sharp scaling.
#include "host/aaplay/player_window.h"

#include "host/desktop/intro_state.h"
#include "host/desktop/picture_fit.h"
#include "host/desktop/window_options.h"
#include "host/desktop/window_placement.h"
#include "host/sdl_renderer/library_messages.h"
#include "host/sdl_renderer/placed_window.h"
#include "host/sdl_renderer/sharp_picture.h"

#include <SDL.h>

#include "host/aaplay/player_controls.h"
#include "host/events/intro_skip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace aaplay {
namespace {

// A title of its own, so that the taskbar tells it from the game's window.
constexpr char WindowTitle[] = "Grunzel intro";
constexpr uint32_t MicrosecondsPerMillisecond = 1000;

// SDL falls back to drivers without any screen when no display can be reached; the player
// takes those only when asked for them by name (as tests do).
bool IsHeadless(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool AskedFor(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && driver && std::strcmp(asked, driver) == 0;
}

struct Sdl {
  Sdl() {
    sdlhost::QuietLibraryMessages();
    sdlhost::NameTheProgram();  // one program with the game to the desktop
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return;
    }
    // A pad's button skips the intro as a key does; without pads the player plays on as ever.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsHeadless(driver) && !AskedFor(driver)) {
      error = "no display";
      return;
    }
    ok = true;
  }
  ~Sdl() { SDL_Quit(); }
  bool ok = false;
  std::string error;
};

template <typename T, void (*Destroy)(T*)>
struct Deleter {
  void operator()(T* p) const {
    if (p) Destroy(p);
  }
};
using WindowPtr = std::unique_ptr<SDL_Window, Deleter<SDL_Window, SDL_DestroyWindow>>;

// Where the game asked the player to open, else where the game opens on a first start; fitted
// to the screen either way.
desktop::WindowPlacement Placement() {
  std::optional<desktop::WindowPlacement> asked;
  if (const char* hint = SDL_getenv(desktop::IntroWindowVariable)) {
    std::string why;
    asked = desktop::ParsePlacement(hint, &why);
    if (!asked) {
      std::fprintf(stderr, "aaplay: ignored %s=%s: %s\n", desktop::IntroWindowVariable, hint,
                   why.c_str());
    }
  }
  return desktop::ChoosePlacement(asked, {}, sdlhost::DesktopScreens()).placement;
}

class Screen {
 public:
  bool Open(int width, int height, std::string& error) {
    window_.reset(sdlhost::OpenPlacedWindow(WindowTitle, Placement()));
    if (!window_) return Fail(error);
    picture_ = sdlhost::SharpPicture::ForWindow(window_.get(), error);
    if (!picture_) return false;
    picture_->Resize(width, height);
    pixels_.resize(static_cast<size_t>(width) * height);
    return true;
  }

  void Show(const fli::Image& image) {
    for (size_t i = 0; i < pixels_.size(); ++i) {
      const fli::Rgb8 c = image.palette[image.pixels[i]];
      pixels_[i] = static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
    }
    picture_->Update(pixels_.data(), picture_->Width() * static_cast<int>(sizeof(uint32_t)), 0,
                     picture_->Height());
    Present();
  }

  void Present() { picture_->Present(); }
  void PresentAll() { picture_->PresentAll(); }

  // The window as it is now: where, how large, and whether it fills its screen.
  desktop::WindowPlacement Now() const {
    desktop::WindowPlacement p;
    p.has_position = true;
    SDL_GetWindowPosition(window_.get(), &p.x, &p.y);
    SDL_GetWindowSize(window_.get(), &p.width, &p.height);
    p.fullscreen = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    return p;
  }

  void ToggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

 private:
  bool Fail(std::string& error) {
    error = SDL_GetError();
    return false;
  }

  // Members end in reverse order: the picture (its textures and renderer), then the window.
  WindowPtr window_;
  std::unique_ptr<sdlhost::SharpPicture> picture_;
  std::vector<uint32_t> pixels_;
};

enum class Wait { Timeout, Stop };

// Handles events until `deadline` (SDL ticks in ms); sleeps while nothing happens.
Wait WaitUntil(Screen& screen, uint64_t deadline) {
  for (;;) {
    uint64_t now = SDL_GetTicks64();
    if (now >= deadline) return Wait::Timeout;
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now))) continue;
    switch (event.type) {
      case SDL_QUIT:
        return Wait::Stop;
      case SDL_MOUSEBUTTONDOWN:
        if (host::events::ButtonSkipsIntro(true)) return Wait::Stop;
        break;
      case SDL_JOYDEVICEADDED:
        // Opened, a pad reports its buttons (SDL closes it at the end).
        SDL_JoystickOpen(event.jdevice.which);
        break;
      case SDL_JOYBUTTONDOWN:
        if (host::events::ButtonSkipsIntro(true)) return Wait::Stop;
        break;
      case SDL_JOYHATMOTION:  // a pad's cross pressed
        if (host::events::ButtonSkipsIntro(event.jhat.value != SDL_HAT_CENTERED)) return Wait::Stop;
        break;
      case SDL_KEYDOWN:
        switch (ActionOfKey(event.key)) {
          case KeyAction::ToggleFullscreen:
            screen.ToggleFullscreen();
            break;
          case KeyAction::Stop:
            return Wait::Stop;
          case KeyAction::None:
            break;
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          screen.PresentAll();
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool PlayInWindow(int width, int height, const NextFrame& next, uint32_t frame_delay_us,
                  std::string& error) {
  Sdl sdl;
  if (!sdl.ok) {
    error = sdl.error;
    return false;
  }
  Screen screen;
  if (!screen.Open(width, height, error)) return false;
  uint64_t start = SDL_GetTicks64();
  uint64_t shown = 0;
  while (const fli::Image* frame = next()) {
    screen.Show(*frame);
    ++shown;
    uint64_t due = start + shown * frame_delay_us / MicrosecondsPerMillisecond;
    if (WaitUntil(screen, due) == Wait::Stop) break;
  }
  desktop::TellGameIntroEnded(screen.Now());
  return true;
}

}  // namespace aaplay
