// A picture of ours drawn into a window: kept as 0x00RRGGBB rows, shown in the largest 4:3
// rectangle of the window with black bars, sharp at any size (host/desktop/picture_fit.h). The
// processor scales only the rows that changed, so a blinking cursor costs its one text row:
// - where a graphics card draws the window, into a texture of the rectangle's own size, which
//   the card copies pixel for pixel;
// - without one, straight into the window's own pixels, and only the changed rows go to the
//   display (SDL's software renderer would copy the whole window and send it all at every
//   present).
// Shared by the game's window and the intro player, so both look alike at every size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/picture_fit.h"
#include "host/desktop/sharp_resize.h"

namespace sdlhost {

// One pixel as the pictures keep it: 0x00RRGGBB.
inline constexpr Uint32 PictureFormat = SDL_PIXELFORMAT_RGB888;

class SharpPicture {
 public:
  // The picture of `window`, drawn as above; nullptr (with SDL's reason in `error`) when the
  // window can show nothing.
  static std::unique_ptr<SharpPicture> ForWindow(SDL_Window* window, std::string& error);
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

  // Shows the rows updated since the last present.
  void Present();
  // Shows the whole picture and its bars again (the window was uncovered or resized).
  void PresentAll();

  // The window's size in pixels (larger than its size in points on a HiDPI screen).
  void OutputSize(int& width, int& height) const;
  // Where the picture goes in the window, in pixels, at its current size.
  desktop::Rect Area() const;

 private:
  SharpPicture(SDL_Window* window, SDL_Renderer* renderer);
  // The scaler for `area`, made again when the size changes; true when it was.
  bool PrepareScaler(const desktop::Rect& area);
  void Invalidate();  // every source row to be scaled again
  void PresentByCard();
  void PresentInWindowPixels(bool everything);
  static void FillBars(SDL_Surface* surface, const desktop::Rect& area);

  SDL_Window* window_;
  SDL_Renderer* renderer_;          // ours; nullptr when drawing into the window's own pixels
  SDL_Texture* shown_ = nullptr;    // with a renderer: the picture at the rectangle's size
  SDL_Surface* surface_ = nullptr;  // without: the window's pixels last drawn into
  int surface_width_ = 0, surface_height_ = 0;
  std::vector<uint32_t> converted_;  // scaled rows on their way into pixels of another format
  std::optional<desktop::SharpScaler> scaler_;
  int scaled_width_ = 0, scaled_height_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> source_;
  // Source rows written since they were last scaled, one flag a row.
  std::vector<uint8_t> dirty_;
  // The target rows those reach, as bands from the top (rows that two bands share are one).
  std::vector<desktop::RowSpan> TakeDirtyTargetRows();
};

}  // namespace sdlhost
