// The game's window: the VGA picture in the largest 4:3 rectangle of the window or screen,
// sharp at any size (host/sdl_renderer/sharp_picture.h), letterboxed, HiDPI-aware, borderless
// fullscreen on request. Text mode's 640x400 fills the same rectangle as graphics' 640x480, as a
// monitor shows both.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "host/desktop/window_placement.h"
#include "host/sdl_renderer/sharp_picture.h"
#include "pc/video/screen_render.h"

namespace sdlhost {

class ScreenWindow {
 public:
  // Opens at `placement`; returns false (with SDL's reason in `error`) when no window can be
  // opened.
  bool Open(const char* title, const desktop::WindowPlacement& placement, std::string& error);
  ~ScreenWindow();

  // Shows `image`, of which only the rows in `changed` are new since the last call.
  void Show(const pc::XrgbImage& image, const pc::RowBands& changed);
  // Draws the picture again as it is (after the window was uncovered or resized).
  void Redraw();
  void ToggleFullscreen();
  bool Fullscreen() const;
  void SetTitle(const std::string& title);
  // Where a point of the window lies on the picture, as fractions 0..1; false outside it.
  bool PictureFraction(int window_x, int window_y, double& fx, double& fy);
  // The way back: the point of the window at fractions (fx, fy) of the picture.
  void WindowPoint(double fx, double fy, int& window_x, int& window_y);

  // Follows the window's moves and sizes (window events); the last windowed place is kept
  // while the window fills the screen.
  void Moved();
  // The window as the settings remember it: its last windowed place, and whether it fills the
  // screen.
  desktop::WindowPlacement Remembered() const;
  // Where the intro player shows itself in the game's stead: the same place and size, or the
  // same screen filled.
  desktop::WindowPlacement ForIntro() const;
  // Fills the screen or leaves it as the intro player's window last did (`intro`, nothing when
  // it told nothing); true when that changed the window.
  bool Follow(const std::optional<desktop::WindowPlacement>& intro);

 private:
  desktop::Rect PictureRect() const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SharpPicture> picture_;
  desktop::WindowPlacement windowed_;
};

}  // namespace sdlhost
