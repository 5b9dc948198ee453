#include "host/desktop/sharp_resize.h"

#include <algorithm>
#include <cmath>

#include "host/desktop/picture_fit.h"

namespace desktop {

namespace {

// Where output pixel `i` samples the source along one axis: two source pixels and the weight
// of the second.
struct Sample {
  int first = 0, second = 0;
  float weight = 0;
};

std::vector<Sample> Samples(int source, int factor, int target, bool smooth) {
  std::vector<Sample> samples(target);
  const int enlarged = source * factor;
  for (int i = 0; i < target; ++i) {
    if (!smooth) {
      samples[i].first = samples[i].second = i / factor;
      continue;
    }
    const double at = (i + 0.5) * enlarged / target - 0.5;
    const int e0 = std::clamp(static_cast<int>(std::floor(at)), 0, enlarged - 1);
    const int e1 = std::min(e0 + 1, enlarged - 1);
    samples[i] = {e0 / factor, e1 / factor, static_cast<float>(std::clamp(at - e0, 0.0, 1.0))};
  }
  return samples;
}

float Channel(uint32_t pixel, int shift) {
  return static_cast<float>((pixel >> shift) & 0xFF);
}

}  // namespace

std::vector<uint32_t> SharpResize(const std::vector<uint32_t>& pixels, int width, int height,
                                  int target_width, int target_height) {
  const SharpSteps steps = SharpStepsFor(width, height, target_width, target_height);
  const std::vector<Sample> xs = Samples(width, steps.factor_x, target_width, steps.smooth);
  const std::vector<Sample> ys = Samples(height, steps.factor_y, target_height, steps.smooth);
  std::vector<uint32_t> out(size_t(target_width) * target_height);
  for (int y = 0; y < target_height; ++y) {
    const uint32_t* row0 = &pixels[size_t(ys[y].first) * width];
    const uint32_t* row1 = &pixels[size_t(ys[y].second) * width];
    for (int x = 0; x < target_width; ++x) {
      const Sample& sx = xs[x];
      uint32_t result = 0;
      for (int shift : {16, 8, 0}) {
        const float top =
            Channel(row0[sx.first], shift) +
            (Channel(row0[sx.second], shift) - Channel(row0[sx.first], shift)) * sx.weight;
        const float bottom =
            Channel(row1[sx.first], shift) +
            (Channel(row1[sx.second], shift) - Channel(row1[sx.first], shift)) * sx.weight;
        const float value = top + (bottom - top) * ys[y].weight;
        result |= static_cast<uint32_t>(std::lround(value)) << shift;
      }
      out[size_t(y) * target_width + x] = result;
    }
  }
  return out;
}

}  // namespace desktop
