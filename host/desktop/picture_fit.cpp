#include "host/desktop/picture_fit.h"

#include <algorithm>

namespace desktop {

namespace {

int FactorReaching(int source, int target) {
  if (source <= 0) return 1;
  return std::max(1, (target + source - 1) / source);
}

}  // namespace

Rect PictureRect(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  Rect r;
  if (width * PictureAspectHeight > height * PictureAspectWidth) {
    r.h = height;
    r.w = height * PictureAspectWidth / PictureAspectHeight;
  } else {
    r.w = width;
    r.h = width * PictureAspectHeight / PictureAspectWidth;
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

SharpSteps SharpStepsFor(int source_width, int source_height, int target_width, int target_height) {
  SharpSteps steps;
  steps.factor_x = FactorReaching(source_width, target_width);
  steps.factor_y = FactorReaching(source_height, target_height);
  steps.smooth = source_width * steps.factor_x != target_width ||
                 source_height * steps.factor_y != target_height;
  return steps;
}

int WindowScaleFor(int usable_width, int usable_height) {
  return std::max(1, std::min((usable_width - WindowFrameWidth) / PictureWidth,
                              (usable_height - WindowFrameHeight) / PictureHeight));
}

}  // namespace desktop
