// Image capture and paste. An image is our own format: width and height as 16-bit
// little-endian numbers, then one colour byte per pixel, row by row from the top left.
#include <algorithm>
#include <cstring>
#include <utility>

#include "pc/graph/graph.h"

namespace pc {

namespace {
constexpr uint32_t HeaderBytes = 4;

struct Rect {
  int left, top, width, height;
};

Rect Normalised(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {left, top, right - left + 1, bottom - top + 1};
}

void Write16(uint8_t* at, int value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

int Read16(const uint8_t* at) {
  return at[0] | (at[1] << 8);
}
}  // namespace

uint32_t Graph::ImageSize(int left, int top, int right, int bottom) const {
  const Rect r = Normalised(left, top, right, bottom);
  return HeaderBytes + uint32_t(r.width) * uint32_t(r.height);
}

void Graph::GetImage(int left, int top, int right, int bottom, void* buffer) {
  const Rect r = Normalised(left, top, right, bottom);
  auto* out = static_cast<uint8_t*>(buffer);
  Write16(out, r.width);
  Write16(out + 2, r.height);
  out += HeaderBytes;
  // Each row's part on the screen is copied in one go; the rest of the rectangle reads as 0.
  const int x0 = std::max(r.left, 0), x1 = std::min(r.left + r.width, ScreenWidth);
  auto lock = video_.Lock();
  const VideoState& screen = video_.State();
  for (int y = r.top; y < r.top + r.height; ++y, out += r.width) {
    if (y < 0 || y >= ScreenHeight || x1 <= x0) {
      std::memset(out, 0, size_t(r.width));
      continue;
    }
    std::memset(out, 0, size_t(x0 - r.left));
    std::memcpy(out + (x0 - r.left), screen.pixels.data() + y * ScreenWidth + x0, size_t(x1 - x0));
    std::memset(out + (x1 - r.left), 0, size_t(r.left + r.width - x1));
  }
}

void Graph::PutImage(int left, int top, const void* image, PutMode mode) {
  const auto* in = static_cast<const uint8_t*>(image);
  const int width = Read16(in), height = Read16(in + 2);
  in += HeaderBytes;
  const int x0 = std::max(left, 0), x1 = std::min(left + width, ScreenWidth);
  const int y0 = std::max(top, 0), y1 = std::min(top + height, ScreenHeight);
  auto lock = video_.Lock();
  VideoState& screen = video_.State();
  for (int y = y0; y < y1; ++y) {
    const uint8_t* src = in + size_t(y - top) * width + (x0 - left);
    uint8_t* dst = &screen.Pixel(0, y);
    if (mode == PutMode::Copy) {
      if (x1 > x0) std::memcpy(dst + x0, src, size_t(x1 - x0));
      continue;
    }
    for (int x = x0; x < x1; ++x, ++src) dst[x] ^= *src;
  }
}

}  // namespace pc
