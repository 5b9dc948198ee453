#include "host/desktop/sharp_resize.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/desktop/picture_fit.h"

namespace desktop {

namespace {

constexpr uint32_t WeightBits = 8;
constexpr uint32_t WeightOne = 1u << WeightBits;
constexpr uint32_t RedBlue = 0x00FF00FF;
constexpr uint32_t Green = 0x0000FF00;

// a + (b - a) * weight / WeightOne in each colour at once: red and blue in one word, green in
// another.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  if (weight == 0) return a;
  const uint32_t keep = WeightOne - weight;
  const uint32_t rb = (((a & RedBlue) * keep + (b & RedBlue) * weight) >> WeightBits) & RedBlue;
  const uint32_t g = (((a & Green) * keep + (b & Green) * weight) >> WeightBits) & Green;
  return rb | g;
}

}  // namespace

std::vector<SharpScaler::Sample> SharpScaler::Samples(int source, int factor, int target,
                                                      bool smooth) {
  std::vector<Sample> samples(std::max(0, target));
  const int enlarged = source * factor;
  for (int i = 0; i < target; ++i) {
    if (!smooth) {
      samples[i].first = samples[i].second = std::min(i / factor, source - 1);
      continue;
    }
    const double at = (i + 0.5) * enlarged / target - 0.5;
    const int e0 = std::clamp(static_cast<int>(std::floor(at)), 0, enlarged - 1);
    const int e1 = std::min(e0 + 1, enlarged - 1);
    const double weight = std::clamp(at - e0, 0.0, 1.0);
    samples[i] = {e0 / factor, e1 / factor, static_cast<uint32_t>(std::lround(weight * WeightOne))};
    if (samples[i].first == samples[i].second) samples[i].weight = 0;
  }
  return samples;
}

SharpScaler::SharpScaler(int width, int height, int target_width, int target_height)
    : width_(width), blended_row_(std::max(0, width)) {
  const SharpSteps steps = SharpStepsFor(width, height, target_width, target_height);
  xs_ = Samples(width, steps.factor_x, target_width, steps.smooth);
  ys_ = Samples(height, steps.factor_y, target_height, steps.smooth);
  rows_copied_ = target_width == width && steps.factor_x == 1 && !steps.smooth;
}

void SharpScaler::TargetRowsOf(int source_first, int source_end, int& first, int& end) const {
  const auto reaches = [&](const Sample& s) {
    return s.second >= source_first && s.first < source_end;
  };
  first = int(std::find_if(ys_.begin(), ys_.end(), reaches) - ys_.begin());
  end = first;
  while (end < int(ys_.size()) && reaches(ys_[end])) ++end;
}

void SharpScaler::ScaleRows(const uint32_t* source, int first, int end, uint32_t* target,
                            int target_pitch) const {
  const size_t row_bytes = xs_.size() * sizeof(uint32_t);
  for (int y = first; y < end; ++y, target += target_pitch) {
    const Sample& sy = ys_[y];
    // A whole factor's repeated rows, and rows a reduction samples alike, are the row above.
    if (y > first && sy == ys_[y - 1]) {
      std::memcpy(target, target - target_pitch, row_bytes);
      continue;
    }
    const uint32_t* row = source + size_t(sy.first) * width_;
    if (sy.weight != 0) {
      const uint32_t* next = source + size_t(sy.second) * width_;
      for (int x = 0; x < width_; ++x) blended_row_[x] = Blend(row[x], next[x], sy.weight);
      row = blended_row_.data();
    }
    if (rows_copied_) {
      std::memcpy(target, row, row_bytes);
      continue;
    }
    for (size_t x = 0; x < xs_.size(); ++x) {
      const Sample& sx = xs_[x];
      target[x] = Blend(row[sx.first], row[sx.second], sx.weight);
    }
  }
}

std::vector<uint32_t> SharpResize(const std::vector<uint32_t>& pixels, int width, int height,
                                  int target_width, int target_height) {
  const SharpScaler scaler(width, height, target_width, target_height);
  std::vector<uint32_t> out(size_t(target_width) * target_height);
  scaler.ScaleRows(pixels.data(), 0, target_height, out.data(), target_width);
  return out;
}

}  // namespace desktop
