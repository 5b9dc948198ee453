// A graphics library on its own video memory, initialised, for the library's tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/graph/graph.h"

namespace pc {

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() {
    int16_t driver = 0, mode = 0;
    graph.InitGraph(driver, mode, "");
  }
  int At(int x, int y) { return video.State().Pixel(x, y); }
  // The pixels of colour `colour`, as (x, y) pairs.
  std::vector<std::pair<int, int>> PixelsOf(int colour) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x)
        if (At(x, y) == colour) found.emplace_back(x, y);
    return found;
  }
  int CountOf(int colour) { return static_cast<int>(PixelsOf(colour).size()); }
  struct Box {
    int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
      return out << "(" << b.left << "," << b.top << ") to (" << b.right << "," << b.bottom << ")";
    }
  };
  // Whether `b` lies within `bounds`, edges included.
  static testing::AssertionResult Within(const Box& b, const Box& bounds) {
    if (b.left >= bounds.left && b.top >= bounds.top && b.right <= bounds.right &&
        b.bottom <= bounds.bottom) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << b << " is not within " << bounds;
  }
  Box BoxOf(int colour) {
    Box b;
    for (auto [x, y] : PixelsOf(colour)) {
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
    return b;
  }

  VideoMemory video;
  Graph graph{video};
};

}  // namespace pc
