// The sharp scaling of host/desktop/picture_fit.h done by the processor: whole-factor copies,
// then a linear reduction that samples at pixel centres, as a renderer's linear filtering does.
// The windows use it row by row, so that a picture in which a few rows changed costs only those
// rows; files of pictures use it whole.
#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

// Rows first .. end - 1 of a picture.
struct RowSpan {
  int first = 0, end = 0;
};

class SharpScaler {
 public:
  // Scales `width` x `height` pictures to `target_width` x `target_height`.
  SharpScaler(int width, int height, int target_width, int target_height);

  int TargetWidth() const { return int(xs_.size()); }
  int TargetHeight() const { return int(ys_.size()); }

  // The target rows [first, end) that source rows [source_first, source_end) reach.
  void TargetRowsOf(int source_first, int source_end, int& first, int& end) const;

  // Makes target rows [first, end) from `source` (0x00RRGGBB words, `width` a row) into
  // `target` (the row `first` at `target`, `target_pitch` words a row).
  void ScaleRows(const uint32_t* source, int first, int end, uint32_t* target,
                 int target_pitch) const;

 private:
  // Where a target pixel samples the source along one axis: two source pixels and the second's
  // weight out of WeightOne.
  struct Sample {
    int first = 0, second = 0;
    uint32_t weight = 0;
    bool operator==(const Sample&) const = default;
  };
  static std::vector<Sample> Samples(int source, int factor, int target, bool smooth);

  int width_;
  std::vector<Sample> xs_, ys_;
  // Whether a row's pixels are the source row's, one to one (a window of 640 pixels across).
  bool rows_copied_ = false;
  mutable std::vector<uint32_t> blended_row_;
};

// A whole picture scaled: `pixels` holds `width` x `height` words; the result
// `target_width` x `target_height`.
std::vector<uint32_t> SharpResize(const std::vector<uint32_t>& pixels, int width, int height,
                                  int target_width, int target_height);

}  // namespace desktop
