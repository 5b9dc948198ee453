// A picture of ours drawn into a window: kept as 0x00RRGGBB rows, shown in the largest 4:3
// rectangle of the window with black bars, sharp at any size (host/desktop/picture_fit.h). The
// processor scales only the rows that changed into a texture of the rectangle's own size, which
// the renderer then copies pixel for pixel, so a blinking cursor costs its one text row. Shared
// by the game's window and the intro player, so both look alike at every size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "host/desktop/picture_fit.h"
#include "host/desktop/sharp_resize.h"

namespace sdlhost {

// One pixel as the textures keep it: 0x00RRGGBB.
inline constexpr Uint32 PictureFormat = SDL_PIXELFORMAT_RGB888;

class SharpPicture {
 public:
  explicit SharpPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SharpPicture();
  SharpPicture(const SharpPicture&) = delete;
  SharpPicture& operator=(const SharpPicture&) = delete;

  // Makes the source `width` x `height`, black until written.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Copies source rows first_row .. first_row + rows - 1 from `pixels` (`pitch` bytes a row,
  // row r at pixels + r * pitch).
  void Update(const uint32_t* pixels, int pitch, int first_row, int rows);

  // Draws the picture into the renderer's output (without presenting it); returns where it went.
  desktop::Rect Draw();

  // Where the picture goes in the renderer's output at its current size.
  desktop::Rect Area() const;

 private:
  bool PrepareShown(const desktop::Rect& area);
  void Invalidate();  // every source row to be scaled again

  SDL_Renderer* renderer_;
  SDL_Texture* shown_ = nullptr;  // the picture at the rectangle's size
  int shown_width_ = 0, shown_height_ = 0;
  std::optional<desktop::SharpScaler> scaler_;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> source_;
  // Source rows written since they were last scaled, [dirty_first_, dirty_end_).
  int dirty_first_ = 0, dirty_end_ = 0;
};

}  // namespace sdlhost
