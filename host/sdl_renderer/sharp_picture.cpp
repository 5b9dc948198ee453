#include "host/sdl_renderer/sharp_picture.h"

#include <algorithm>
#include <cstring>

#include "host/sdl_renderer/renderer_choice.h"

namespace sdlhost {

std::unique_ptr<SharpPicture> SharpPicture::ForWindow(SDL_Window* window, std::string& error) {
  SDL_Renderer* renderer = CreateCardRendererFor(window);
  if (!renderer) {
    UseWindowPixelsDirectly();
    if (!SDL_GetWindowSurface(window)) {
      error = SDL_GetError();
      return nullptr;
    }
  }
  return std::unique_ptr<SharpPicture>(new SharpPicture(window, renderer));
}

SharpPicture::SharpPicture(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

SharpPicture::~SharpPicture() {
  if (shown_) SDL_DestroyTexture(shown_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SharpPicture::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  source_.assign(size_t(width) * height, 0);
  scaler_.reset();
  Invalidate();
}

void SharpPicture::Update(const uint32_t* pixels, int pitch, int first_row, int rows) {
  first_row = std::max(0, first_row);
  const int end = std::min(height_, first_row + rows);
  if (first_row >= end) return;
  for (int y = first_row; y < end; ++y) {
    std::memcpy(&source_[size_t(y) * width_], reinterpret_cast<const uint8_t*>(pixels) + y * pitch,
                size_t(width_) * sizeof(uint32_t));
  }
  std::fill(dirty_.begin() + first_row, dirty_.begin() + end, 1);
}

void SharpPicture::Invalidate() {
  dirty_.assign(size_t(std::max(0, height_)), 1);
}

std::vector<desktop::RowSpan> SharpPicture::TakeDirtyTargetRows() {
  std::vector<desktop::RowSpan> spans;
  for (int y = 0; y < height_;) {
    if (!dirty_[y]) {
      ++y;
      continue;
    }
    const int run_first = y;
    while (y < height_ && dirty_[y]) dirty_[y++] = 0;
    desktop::RowSpan target;
    scaler_->TargetRowsOf(run_first, y, target.first, target.end);
    if (target.first >= target.end) continue;
    if (!spans.empty() && target.first <= spans.back().end) {
      spans.back().end = std::max(spans.back().end, target.end);
    } else {
      spans.push_back(target);
    }
  }
  return spans;
}

void SharpPicture::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
  }
}

desktop::Rect SharpPicture::Area() const {
  int w = 0, h = 0;
  OutputSize(w, h);
  return desktop::PictureRect(w, h);
}

bool SharpPicture::PrepareScaler(const desktop::Rect& area) {
  if (scaler_ && area.w == scaled_width_ && area.h == scaled_height_) return false;
  scaled_width_ = area.w;
  scaled_height_ = area.h;
  scaler_.emplace(width_, height_, area.w, area.h);
  Invalidate();
  return true;
}

void SharpPicture::Present() {
  if (renderer_) {
    PresentByCard();
  } else {
    PresentInWindowPixels(false);
  }
}

void SharpPicture::PresentAll() {
  if (renderer_) {
    PresentByCard();  // the texture keeps the whole picture
  } else {
    PresentInWindowPixels(true);
  }
}

void SharpPicture::PresentByCard() {
  int w = 0, h = 0;
  OutputSize(w, h);
  const desktop::Rect area = desktop::PictureRect(w, h);
  if (area.w != w || area.h != h) {  // the bars
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (width_ > 0 && height_ > 0 && area.w > 0 && area.h > 0) {
    if (PrepareScaler(area) || !shown_) {
      if (shown_) SDL_DestroyTexture(shown_);
      shown_ =
          SDL_CreateTexture(renderer_, PictureFormat, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
    }
    if (shown_) {
      for (const desktop::RowSpan& rows : TakeDirtyTargetRows()) {
        const SDL_Rect rect{0, rows.first, area.w, rows.end - rows.first};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(shown_, &rect, &pixels, &pitch) != 0) continue;
        scaler_->ScaleRows(source_.data(), rows.first, rows.end, static_cast<uint32_t*>(pixels),
                           pitch / int(sizeof(uint32_t)));
        SDL_UnlockTexture(shown_);
      }
      const SDL_Rect dest{area.x, area.y, area.w, area.h};
      SDL_RenderCopy(renderer_, shown_, nullptr, &dest);
    }
  }
  SDL_RenderPresent(renderer_);
}

// Black around `area`, where the picture does not reach.
void SharpPicture::FillBars(SDL_Surface* surface, const desktop::Rect& area) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (area.w <= 0 || area.h <= 0) {
    SDL_FillRect(surface, nullptr, black);
    return;
  }
  const SDL_Rect bars[] = {{0, 0, surface->w, area.y},
                           {0, area.y + area.h, surface->w, surface->h - area.y - area.h},
                           {0, area.y, area.x, area.h},
                           {area.x + area.w, area.y, surface->w - area.x - area.w, area.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

void SharpPicture::PresentInWindowPixels(bool everything) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;  // minimised, say: drawn again when uncovered
  if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_) {
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    everything = true;
  }
  const desktop::Rect area = desktop::PictureRect(surface->w, surface->h);
  const bool drawable = width_ > 0 && height_ > 0 && area.w > 0 && area.h > 0;
  if (drawable && PrepareScaler(area)) everything = true;
  if (everything) {
    FillBars(surface, drawable ? area : desktop::Rect{});
    Invalidate();
  }
  std::vector<SDL_Rect> sent;
  if (drawable && SDL_LockSurface(surface) == 0) {
    for (const desktop::RowSpan& rows : TakeDirtyTargetRows()) {
      const int first = rows.first, end = rows.end;
      uint8_t* at = static_cast<uint8_t*>(surface->pixels) + (area.y + first) * surface->pitch +
                    area.x * surface->format->BytesPerPixel;
      if (surface->format->format == PictureFormat) {
        scaler_->ScaleRows(source_.data(), first, end, reinterpret_cast<uint32_t*>(at),
                           surface->pitch / int(sizeof(uint32_t)));
      } else {
        converted_.resize(size_t(area.w) * (end - first));
        scaler_->ScaleRows(source_.data(), first, end, converted_.data(), area.w);
        SDL_ConvertPixels(area.w, end - first, PictureFormat, converted_.data(),
                          area.w * int(sizeof(uint32_t)), surface->format->format, at,
                          surface->pitch);
      }
      sent.push_back({area.x, area.y + first, area.w, end - first});
    }
    SDL_UnlockSurface(surface);
  }
  if (everything) {
    SDL_UpdateWindowSurface(window_);
  } else if (!sent.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
  }
}

}  // namespace sdlhost
