#include "host/sdl_renderer/sharp_picture.h"

#include <algorithm>
#include <cstring>

namespace sdlhost {

SharpPicture::~SharpPicture() {
  if (shown_) SDL_DestroyTexture(shown_);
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
  if (dirty_first_ >= dirty_end_) {
    dirty_first_ = first_row;
    dirty_end_ = end;
  } else {
    dirty_first_ = std::min(dirty_first_, first_row);
    dirty_end_ = std::max(dirty_end_, end);
  }
}

void SharpPicture::Invalidate() {
  dirty_first_ = 0;
  dirty_end_ = height_;
}

desktop::Rect SharpPicture::Area() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return desktop::PictureRect(w, h);
}

// The texture of the rectangle's size and its scaler, made again when the size changes.
bool SharpPicture::PrepareShown(const desktop::Rect& area) {
  if (shown_ && scaler_ && area.w == shown_width_ && area.h == shown_height_) return true;
  if (shown_) SDL_DestroyTexture(shown_);
  shown_ = SDL_CreateTexture(renderer_, PictureFormat, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
  if (!shown_) return false;
  shown_width_ = area.w;
  shown_height_ = area.h;
  scaler_.emplace(width_, height_, area.w, area.h);
  Invalidate();
  return true;
}

desktop::Rect SharpPicture::Draw() {
  const desktop::Rect area = Area();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (area.w != w || area.h != h) {  // the bars
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (width_ <= 0 || height_ <= 0 || area.w <= 0 || area.h <= 0 || !PrepareShown(area)) {
    return area;
  }
  if (dirty_first_ < dirty_end_) {
    int first = 0, end = 0;
    scaler_->TargetRowsOf(dirty_first_, dirty_end_, first, end);
    const SDL_Rect rows{0, first, area.w, end - first};
    void* pixels = nullptr;
    int pitch = 0;
    if (end > first && SDL_LockTexture(shown_, &rows, &pixels, &pitch) == 0) {
      scaler_->ScaleRows(source_.data(), first, end, static_cast<uint32_t*>(pixels),
                         pitch / int(sizeof(uint32_t)));
      SDL_UnlockTexture(shown_);
    }
    dirty_first_ = dirty_end_ = 0;
  }
  const SDL_Rect dest{area.x, area.y, area.w, area.h};
  SDL_RenderCopy(renderer_, shown_, nullptr, &dest);
  return area;
}

}  // namespace sdlhost
