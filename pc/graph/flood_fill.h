// The flood fill: every pixel 4-connected to the seed that is not of the border colour takes
// the fill colour, pixels that already had the fill colour included (they are passed through,
// not taken for a border).
#pragma once

#include <cstdint>
#include <vector>

#include "pc/video/video_memory.h"

namespace pc {

// A scanline fill over a stack of pixel runs of its own, so it neither recurses nor depends on
// the call stack. A pixel is visited once per fill: a pixel holds a colour 0..15, and while
// the fill runs, the pixels it has taken carry a mark in the byte's top bit as well, which the
// fill takes off again before it returns. Runs are scanned eight pixels at a time.
class FloodFiller {
 public:
  FloodFiller();
  // Caller holds the video lock. A seed off the screen or on a border pixel fills nothing.
  void Fill(VideoState& screen, int x, int y, uint8_t border, uint8_t fill);

 private:
  struct Run {
    int16_t y, left, right, dy;  // a filled run on row y - dy; row y is to be explored
  };
  struct Taken {
    int32_t from, to;  // pixels from .. to - 1 of the screen, in memory order
  };
  void Push(int y, int left, int right, int dy);

  std::vector<Run> stack_;
  std::vector<Taken> taken_;
};

}  // namespace pc
