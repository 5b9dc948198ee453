// A picture of ours drawn into a window: the source frame in a streaming XRGB8888 texture, shown
// in the largest 4:3 rectangle of the window with black bars, enlarged by whole factors and then
// reduced smoothly (see host/desktop/picture_fit.h). Shared by the game's window and the intro
// player, so both look alike at every size.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "host/desktop/picture_fit.h"

namespace sdlhost {

// One source pixel as the texture keeps it: 0x00RRGGBB.
inline constexpr Uint32 PictureFormat = SDL_PIXELFORMAT_RGB888;

class SharpPicture {
 public:
  explicit SharpPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SharpPicture();
  SharpPicture(const SharpPicture&) = delete;
  SharpPicture& operator=(const SharpPicture&) = delete;

  // Makes the source `width` x `height` (its pixels undefined until written); false, with SDL's
  // reason in SDL_GetError, when no texture can be made.
  bool Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Copies source rows first_row .. first_row + rows - 1 from `pixels` (`pitch` bytes a row,
  // each row's first pixel at pixels + row * pitch for the rows given).
  void Update(const uint32_t* pixels, int pitch, int first_row, int rows);

  // Makes the enlarged copy again from the whole source: after SDL_RENDER_TARGETS_RESET, when
  // the renderer has lost what its target textures held.
  void Invalidate();

  // Draws the picture into the renderer's output (without presenting it); returns where it went.
  desktop::Rect Draw();

  // Where the picture goes in the renderer's output at its current size.
  desktop::Rect Area() const;

 private:
  bool PrepareEnlarged(const desktop::SharpSteps& steps);

  SDL_Renderer* renderer_;
  SDL_Texture* source_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;
  int width_ = 0, height_ = 0;
  desktop::SharpSteps enlarged_steps_;
  // Source rows written since the enlarged copy was last made, [dirty_first_, dirty_end_).
  int dirty_first_ = 0, dirty_end_ = 0;
};

}  // namespace sdlhost
