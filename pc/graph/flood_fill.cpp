// The scanline flood fill. Each run popped from the stack names a row to explore and the span
// of the filled row next to it; the row is filled outwards from that span and the runs found
// above and below it are pushed. The stack holds runs, never pixels, and lives on the heap.
//
// A pixel stops the fill when it has the border's colour or carries this fill's mark (the top
// bit of its byte, free since a pixel holds 0..15). Both are found for eight pixels at once in
// a 64-bit word, one byte a pixel, memory order being the word's order from its low byte.
#include "pc/graph/flood_fill.h"

#include <bit>
#include <cstring>

namespace pc {

namespace {
static_assert(std::endian::native == std::endian::little, "the word scans read pixels low first");

constexpr size_t InitialStackRuns = 4096;
constexpr size_t InitialTakenRuns = 1024;
constexpr uint8_t TakenMark = 0x80;
constexpr int WordPixels = 8;
constexpr int BitsPerPixel = 8;
constexpr uint64_t EveryByte = 0x0101010101010101ULL;
constexpr uint64_t HighBits = EveryByte * TakenMark;
constexpr uint64_t LowBits = ~HighBits;

uint64_t Load(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The top bit of each byte of `word` that stops the fill: a byte equal to the border's colour
// (exactly: no carry runs between the bytes) or one already taken.
uint64_t Stoppers(uint64_t word, uint64_t border_bytes) {
  const uint64_t diff = word ^ border_bytes;
  const uint64_t equal = ~(((diff & LowBits) + LowBits) | diff | LowBits);
  return equal | (word & HighBits);
}

class Row {
 public:
  Row(const uint8_t* pixels, uint8_t border) : pixels_(pixels), border_(border) {}

  bool Stops(int x) const { return pixels_[x] == border_ || (pixels_[x] & TakenMark) != 0; }

  // The first pixel from x on to the right that stops the fill, or ScreenWidth.
  int StopRight(int x) const {
    for (; x + WordPixels <= ScreenWidth; x += WordPixels) {
      const uint64_t s = Stoppers(Load(pixels_ + x), border_ * EveryByte);
      if (s != 0) return x + std::countr_zero(s) / BitsPerPixel;
    }
    while (x < ScreenWidth && !Stops(x)) ++x;
    return x;
  }

  // The first pixel from x on to the left that stops the fill, or -1.
  int StopLeft(int x) const {
    for (; x >= WordPixels - 1; x -= WordPixels) {
      const uint64_t s = Stoppers(Load(pixels_ + x - (WordPixels - 1)), border_ * EveryByte);
      if (s != 0) return x - std::countl_zero(s) / BitsPerPixel;
    }
    while (x >= 0 && !Stops(x)) --x;
    return x;
  }

  // The first pixel from x to `last` that the fill may take, or last + 1.
  int OpenRight(int x, int last) const {
    for (; x + WordPixels <= last + 1; x += WordPixels) {
      const uint64_t open = ~Stoppers(Load(pixels_ + x), border_ * EveryByte) & HighBits;
      if (open != 0) return x + std::countr_zero(open) / BitsPerPixel;
    }
    while (x <= last && Stops(x)) ++x;
    return x;
  }

 private:
  const uint8_t* pixels_;
  uint8_t border_;
};
}  // namespace

FloodFiller::FloodFiller() {
  stack_.reserve(InitialStackRuns);
  taken_.reserve(InitialTakenRuns);
}

void FloodFiller::Push(int y, int left, int right, int dy) {
  const int next = y + dy;
  if (next < 0 || next >= ScreenHeight) return;
  stack_.push_back(Run{static_cast<int16_t>(next), static_cast<int16_t>(left),
                       static_cast<int16_t>(right), static_cast<int16_t>(dy)});
}

void FloodFiller::Fill(VideoState& screen, int seed_x, int seed_y, uint8_t border, uint8_t fill) {
  if (seed_x < 0 || seed_x >= ScreenWidth || seed_y < 0 || seed_y >= ScreenHeight) return;
  if (screen.Pixel(seed_x, seed_y) == border) return;
  uint8_t* const pixels = screen.pixels.data();
  const auto marked = static_cast<uint8_t>(fill | TakenMark);
  auto take = [&](int row_start, int from, int to) {  // the pixels from .. to - 1 of the row
    std::memset(pixels + row_start + from, marked, size_t(to - from));
    taken_.push_back(Taken{row_start + from, row_start + to});
  };

  stack_.clear();
  taken_.clear();
  Push(seed_y, seed_x, seed_x, 1);       // the row below the seed
  Push(seed_y + 1, seed_x, seed_x, -1);  // the seed's own row
  while (!stack_.empty()) {
    const Run run = stack_.back();
    stack_.pop_back();
    const int y = run.y, dy = run.dy;
    const int row_start = y * ScreenWidth;
    const Row row(pixels + row_start, border);
    int x = run.left;
    bool filling = !row.Stops(x);
    int left = x;
    if (filling) {
      left = row.StopLeft(x) + 1;
      // What reached out left of the parent run may lead back round into the parent's row.
      if (left < run.left) Push(y, left, run.left - 1, -dy);
      x = run.left + 1;
    }
    for (;;) {
      if (filling) {
        x = row.StopRight(x);
        take(row_start, left, x);
        Push(y, left, x - 1, dy);
        if (x > run.right + 1) Push(y, run.right + 1, x - 1, -dy);
      }
      x = row.OpenRight(x + 1, run.right);
      if (x > run.right) break;
      left = x;
      filling = true;
    }
  }
  for (const Taken& t : taken_) std::memset(pixels + t.from, fill, size_t(t.to - t.from));
}

}  // namespace pc
