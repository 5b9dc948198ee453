#include "host/sdl/screen_window.h"

#include "host/sdl_renderer/placed_window.h"

#include <algorithm>

namespace sdlhost {

bool ScreenWindow::Open(const char* title, const desktop::WindowPlacement& placement,
                        std::string& error) {
  window_ = OpenPlacedWindow(title, placement);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  windowed_ = placement;
  windowed_.fullscreen = false;
  SDL_SetWindowMinimumSize(window_, desktop::PictureWidth / 2, desktop::PictureHeight / 2);
  picture_ = SharpPicture::ForWindow(window_, error);
  return picture_ != nullptr;
}

ScreenWindow::~ScreenWindow() {
  picture_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

desktop::Rect ScreenWindow::PictureRect() const {
  return picture_->Area();
}

void ScreenWindow::Show(const pc::XrgbImage& image, const pc::RowBands& changed) {
  const int pitch = image.width * int(sizeof(uint32_t));
  if (picture_->Width() != image.width || picture_->Height() != image.height) {
    picture_->Resize(image.width, image.height);
    picture_->Update(image.pixels.data(), pitch, 0, image.height);
  } else {
    for (const pc::RowBand& band : changed.Bands()) {
      picture_->Update(image.pixels.data(), pitch, band.first, band.end - band.first);
    }
  }
  picture_->Present();
}

void ScreenWindow::Redraw() {
  picture_->PresentAll();
}

bool ScreenWindow::Fullscreen() const {
  return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void ScreenWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void ScreenWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void ScreenWindow::Moved() {
  if (Fullscreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
  windowed_.has_position = true;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
#ifndef _WIN32
  // X window managers put a new window's frame where it asks to be, and SDL tells where its
  // inside is: the place kept is the frame's, so that the window opens again where it was (and
  // the intro player's inside lands on the game's).
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    windowed_.x -= left;
    windowed_.y -= top;
  }
#endif
}

desktop::WindowPlacement ScreenWindow::Remembered() const {
  desktop::WindowPlacement p = windowed_;
  p.fullscreen = Fullscreen();
  return p;
}

desktop::WindowPlacement ScreenWindow::ForIntro() const {
  if (!Fullscreen()) return windowed_;
  desktop::WindowPlacement p;
  SDL_Rect screen{0, 0, desktop::PictureWidth, desktop::PictureHeight};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen);
  p.has_position = true;
  p.x = screen.x;
  p.y = screen.y;
  p.width = screen.w;
  p.height = screen.h;
  p.fullscreen = true;
  return p;
}

bool ScreenWindow::Follow(const std::optional<desktop::WindowPlacement>& intro) {
  if (!intro || intro->fullscreen == Fullscreen()) return false;
  ToggleFullscreen();
  return true;
}

bool ScreenWindow::PictureFraction(int window_x, int window_y, double& fx, double& fy) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  picture_->OutputSize(dw, dh);
  const double px = window_x * double(dw) / ww, py = window_y * double(dh) / wh;
  const desktop::Rect r = PictureRect();
  fx = (px - r.x) / std::max(1, r.w);
  fy = (py - r.y) / std::max(1, r.h);
  const bool inside = fx >= 0 && fx < 1 && fy >= 0 && fy < 1;
  fx = std::clamp(fx, 0.0, 0.999999);
  fy = std::clamp(fy, 0.0, 0.999999);
  return inside;
}

void ScreenWindow::WindowPoint(double fx, double fy, int& window_x, int& window_y) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  picture_->OutputSize(dw, dh);
  const desktop::Rect r = PictureRect();
  window_x = static_cast<int>((r.x + fx * r.w) * ww / dw);
  window_y = static_cast<int>((r.y + fy * r.h) * wh / dh);
}

}  // namespace sdlhost
