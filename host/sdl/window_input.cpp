#include "host/sdl/window_input.h"

#include "host/sdl_renderer/key_map.h"

namespace sdlhost {
namespace {

uint16_t ButtonBit(uint8_t sdl_button) {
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

}  // namespace

bool WindowInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointer_in_window_ = false;
        UpdateDesktopPointer();
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input_.FocusLost();
        return true;
      }
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (window_key_(e.key)) return true;
      const auto key = KeyEventOf(e.key);
      input_.Key(key);
      if (e.type == SDL_KEYDOWN && key.text_follows) TakeFollowingText();
      return true;
    }
    case SDL_TEXTINPUT:
      input_.Text(e.text.text);
      return true;
    case SDL_MOUSEMOTION:
      Mouse(e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Mouse(e.button.x, e.button.y);
      if (uint16_t bit = ButtonBit(e.button.button)) {
        input_.Button(bit, e.type == SDL_MOUSEBUTTONDOWN);
      }
      return true;
    default:
      return false;
  }
}

// SDL brings a key's character as an event of its own after the key. Were it handled only at
// the next poll, the game could meanwhile see the key, act on it and clear the key buffer (the
// choice of a human Player 2 by H, then the name prompt), and the character would come after:
// the name would begin with "H".
void WindowInput::TakeFollowingText() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
      next.type != SDL_TEXTINPUT)
    return;
  if (SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
    input_.Text(next.text.text);
}

void WindowInput::PictureShown(bool game_pointer_shown) {
  game_pointer_shown_ = game_pointer_shown;
  UpdateDesktopPointer();
}

void WindowInput::Mouse(int window_x, int window_y) {
  pointer_in_window_ = true;
  pointer_x_ = window_x;
  pointer_y_ = window_y;
  UpdateDesktopPointer();
  double fx, fy;
  window_.PictureFraction(window_x, window_y, fx, fy);
  core_.PointerToFraction(fx, fy);
}

void WindowInput::UpdateDesktopPointer() {
  double fx, fy;
  const bool over_picture =
      pointer_in_window_ && window_.PictureFraction(pointer_x_, pointer_y_, fx, fy);
  if (desktop_pointer_.Update(over_picture, game_pointer_shown_)) {
    SDL_ShowCursor(desktop_pointer_.Hidden() ? SDL_DISABLE : SDL_ENABLE);
  }
}

}  // namespace sdlhost
