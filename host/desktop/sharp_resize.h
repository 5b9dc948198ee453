// The sharp scaling of host/desktop/picture_fit.h done in software, for pictures saved to files:
// the same rows a window of that size shows (whole-factor copies, then a linear reduction that
// samples at pixel centres, as the renderers' linear filtering does).
#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

// `pixels` holds `width` x `height` 0x00RRGGBB words; the result `target_width` x
// `target_height`.
std::vector<uint32_t> SharpResize(const std::vector<uint32_t>& pixels, int width, int height,
                                  int target_width, int target_height);

}  // namespace desktop
