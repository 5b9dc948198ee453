#include "host/sdl_renderer/sharp_picture.h"

#include <algorithm>

namespace sdlhost {

SharpPicture::~SharpPicture() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (source_) SDL_DestroyTexture(source_);
}

bool SharpPicture::Resize(int width, int height) {
  if (source_ && width == width_ && height == height_) return true;
  if (source_) SDL_DestroyTexture(source_);
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  enlarged_ = nullptr;
  source_ = SDL_CreateTexture(renderer_, PictureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!source_) {
    width_ = height_ = 0;
    return false;
  }
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
  width_ = width;
  height_ = height;
  dirty_first_ = 0;
  dirty_end_ = height;
  return true;
}

void SharpPicture::Update(const uint32_t* pixels, int pitch, int first_row, int rows) {
  if (!source_ || rows <= 0) return;
  const SDL_Rect band{0, first_row, width_, rows};
  SDL_UpdateTexture(source_, &band, reinterpret_cast<const uint8_t*>(pixels) + first_row * pitch,
                    pitch);
  if (dirty_first_ == dirty_end_) {
    dirty_first_ = first_row;
    dirty_end_ = first_row + rows;
  } else {
    dirty_first_ = std::min(dirty_first_, first_row);
    dirty_end_ = std::max(dirty_end_, first_row + rows);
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

// The whole-factor copy lives in a texture of its own, kept while the factors stay; it is
// made again only for the source rows written since.
bool SharpPicture::PrepareEnlarged(const desktop::SharpSteps& steps) {
  if (!enlarged_ || steps.factor_x != enlarged_steps_.factor_x ||
      steps.factor_y != enlarged_steps_.factor_y) {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, PictureFormat, SDL_TEXTUREACCESS_TARGET,
                                  width_ * steps.factor_x, height_ * steps.factor_y);
    if (!enlarged_) return false;
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlarged_steps_ = steps;
    dirty_first_ = 0;
    dirty_end_ = height_;
  }
  if (dirty_first_ < dirty_end_) {
    const SDL_Rect from{0, dirty_first_, width_, dirty_end_ - dirty_first_};
    const SDL_Rect to{0, dirty_first_ * steps.factor_y, width_ * steps.factor_x,
                      from.h * steps.factor_y};
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, source_, &from, &to);
    SDL_SetRenderTarget(renderer_, nullptr);
    dirty_first_ = dirty_end_ = 0;
  }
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
  if (!source_ || area.w <= 0) return area;
  const SDL_Rect dest{area.x, area.y, area.w, area.h};
  const desktop::SharpSteps steps = desktop::SharpStepsFor(width_, height_, area.w, area.h);
  if (steps.smooth && PrepareEnlarged(steps)) {
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &dest);
  } else {
    SDL_RenderCopy(renderer_, source_, nullptr, &dest);
  }
  return area;
}

}  // namespace sdlhost
