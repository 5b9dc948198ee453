// The desktop's pointer (the window's arrow, the browser's over the canvas) over the game's
// picture: hidden exactly while the game shows no mouse cursor of its own (the race, the text
// screens before and after the setup's choice), where it would stand over a picture that has no
// pointer; seen beside the picture and wherever the game shows its own, which follows it. Every
// host asks this after each picture it shows and whenever the pointer enters or leaves it.
#pragma once

namespace host {

class DesktopPointer {
 public:
  static bool Hidden(bool over_picture, bool game_pointer_shown) {
    return over_picture && !game_pointer_shown;
  }
  // True when the desktop's pointer is now to be hidden or shown where it was not; Hidden()
  // then says which.
  bool Update(bool over_picture, bool game_pointer_shown) {
    const bool hidden = Hidden(over_picture, game_pointer_shown);
    if (hidden == hidden_) return false;
    hidden_ = hidden;
    return true;
  }
  bool Hidden() const { return hidden_; }

 private:
  bool hidden_ = false;  // a desktop's pointer starts seen
};

}  // namespace host
