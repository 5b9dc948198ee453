#include "host/sdl/screen_window.h"

#include "host/sdl_renderer/renderer_choice.h"
#include "host/sdl_renderer/window_icon.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace sdlhost {

bool ScreenWindow::Open(const char* title, std::string& error) {
  SDL_Rect usable{0, 0, PictureWidth, PictureHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  // Leave room for the window's frame.
  const int scale =
      std::max(1, std::min((usable.w - 16) / PictureWidth, (usable.h - 48) / PictureHeight));
  window_ =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PictureWidth * scale,
                       PictureHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SetPigIcon(window_);
  SDL_SetWindowMinimumSize(window_, PictureWidth / 2, PictureHeight / 2);
  renderer_ = CreateRendererFor(window_);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  return true;
}

ScreenWindow::~ScreenWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Rect ScreenWindow::PictureRect() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The largest integer multiple of 640x480 that fits, else the largest 4:3 rectangle.
  const int scale = std::min(w / PictureWidth, h / PictureHeight);
  int pw, ph;
  if (scale >= 1) {
    pw = PictureWidth * scale;
    ph = PictureHeight * scale;
  } else if (w * 3 <= h * 4) {
    pw = w;
    ph = w * 3 / 4;
  } else {
    ph = h;
    pw = h * 4 / 3;
  }
  return SDL_Rect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

void ScreenWindow::Show(const pc::RgbImage& image) {
  if (!texture_ || texture_w_ != image.width || texture_h_ != image.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 image.width, image.height);
    texture_w_ = image.width;
    texture_h_ = image.height;
  }
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
  const SDL_Rect dest = PictureRect();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (dest.w != w || dest.h != h) {  // letterbox bars
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void ScreenWindow::ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool ScreenWindow::PictureFraction(int window_x, int window_y, double& fx, double& fy) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  const double px = window_x * double(dw) / ww, py = window_y * double(dh) / wh;
  const SDL_Rect r = PictureRect();
  fx = (px - r.x) / r.w;
  fy = (py - r.y) / r.h;
  const bool inside = fx >= 0 && fx < 1 && fy >= 0 && fy < 1;
  fx = std::clamp(fx, 0.0, 0.999999);
  fy = std::clamp(fy, 0.0, 0.999999);
  return inside;
}

void ScreenWindow::WindowPoint(double fx, double fy, int& window_x, int& window_y) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  const SDL_Rect r = PictureRect();
  window_x = static_cast<int>((r.x + fx * r.w) * ww / dw);
  window_y = static_cast<int>((r.y + fy * r.h) * wh / dh);
}

}  // namespace sdlhost
