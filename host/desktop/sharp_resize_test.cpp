// Text mode's 400 rows as a 480-row picture: every row of the source keeps an even height.
#include "host/desktop/sharp_resize.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t White = 0xFFFFFF;

// A 640 x `height` picture with every `band`-th row white.
std::vector<uint32_t> Stripes(int height, int band) {
  std::vector<uint32_t> pixels(size_t(640) * height);
  for (int y = 0; y < height; y += band) std::fill_n(&pixels[size_t(y) * 640], 640, White);
  return pixels;
}

// The brightness of each output row, summed over the white source rows' images.
std::vector<double> RowLight(const std::vector<uint32_t>& pixels, int height) {
  std::vector<double> light(height);
  for (int y = 0; y < height; ++y) light[y] = (pixels[size_t(y) * 640] & 0xFF) / 255.0;
  return light;
}

// A 640 x 480 picture whose every pixel differs from its neighbours.
std::vector<uint32_t> Speckles() {
  std::vector<uint32_t> pixels(size_t(640) * 480);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) & White;
  return pixels;
}

TEST(SharpResize, WholeMultiplesAreExactCopies) {
  const std::vector<uint32_t> source = Speckles();
  const std::vector<uint32_t> same = desktop::SharpResize(source, 640, 480, 640, 480);
  EXPECT_TRUE(same == source);
  const std::vector<uint32_t> twice = desktop::SharpResize(source, 640, 480, 1280, 960);
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) {
      ASSERT_EQ(twice[size_t(y) * 1280 + x], source[size_t(y / 2) * 640 + x / 2]) << x << "," << y;
    }
  }
}

TEST(SharpResize, EverySourceRowGetsTheSameLightAndStaysWithinTwoRows) {
  // One white row in every 16 (a glyph's height): each must come out with about the same light
  // wherever it falls, 1.2 rows' worth give or take a sixth (linear sampling of the doubled rows
  // gives 1 or 1.33; a direct stretch gives whole rows, 1 or 2), over no more than two rows.
  const std::vector<uint32_t> out = desktop::SharpResize(Stripes(400, 16), 640, 400, 640, 480);
  const std::vector<double> light = RowLight(out, 480);
  for (int band = 0; band < 25; ++band) {
    double sum = 0;
    int lit = 0;
    for (int y = band * 480 / 25; y < (band + 1) * 480 / 25; ++y) {
      sum += light[y];
      lit += light[y] > 0.01;
    }
    EXPECT_NEAR(sum, 1.2, 0.2) << "band " << band;
    EXPECT_LE(lit, 2) << "band " << band;
  }
}

}  // namespace

namespace {

TEST(SharpScaler, RescalingTheRowsAChangeReachesGivesTheWholePicture) {
  std::vector<uint32_t> source = Stripes(400, 5);
  const desktop::SharpScaler scaler(640, 400, 1024, 768);
  std::vector<uint32_t> shown(size_t(1024) * 768);
  scaler.ScaleRows(source.data(), 0, 768, shown.data(), 1024);
  for (int y = 100; y < 116; ++y) std::fill_n(&source[size_t(y) * 640], 640, 0x336699u);
  int first = 0, end = 0;
  scaler.TargetRowsOf(100, 116, first, end);
  EXPECT_LE(end - first, 16 * 768 / 400 + 2);
  scaler.ScaleRows(source.data(), first, end, &shown[size_t(first) * 1024], 1024);
  EXPECT_TRUE(shown == desktop::SharpResize(source, 640, 400, 1024, 768));
}

}  // namespace
