// The picture's place and scaling steps on the screens players have.
#include "host/desktop/picture_fit.h"

#include <gtest/gtest.h>

namespace {

using desktop::PictureRect;
using desktop::Rect;
using desktop::SharpSteps;
using desktop::SharpStepsFor;

TEST(PictureRect, FillsTheHeightOfWideScreensAndTheWidthOfTallOnes) {
  struct Case {
    int w, h;
    Rect expected;
  };
  for (const Case& c : {
           Case{1600, 900, {200, 0, 1200, 900}},
           Case{1366, 768, {171, 0, 1024, 768}},
           Case{1280, 960, {0, 0, 1280, 960}},
           Case{1280, 800, {107, 0, 1066, 800}},
           Case{1280, 1024, {0, 32, 1280, 960}},
           Case{640, 480, {0, 0, 640, 480}},
           Case{3, 1, {1, 0, 1, 1}},
           Case{0, 900, {}},
       }) {
    EXPECT_EQ(PictureRect(c.w, c.h), c.expected) << c.w << "x" << c.h;
  }
}

TEST(SharpSteps, WholeMultiplesAreCopiedExactlyAndOtherSizesReducedFromTheNextMultiple) {
  struct Case {
    int source_w, source_h, target_w, target_h;
    SharpSteps expected;
  };
  for (const Case& c : {
           Case{640, 480, 640, 480, {1, 1, false}}, Case{640, 480, 1280, 960, {2, 2, false}},
           Case{640, 480, 1200, 900, {2, 2, true}}, Case{640, 480, 1024, 768, {2, 2, true}},
           Case{640, 400, 640, 480, {1, 2, true}},   // text rows: 2 copies, then 800 to 480
           Case{640, 400, 1280, 960, {2, 3, true}},  // 1200 rows reduced to 960
           Case{320, 200, 1200, 900, {4, 5, true}},  // the intro's frames
           Case{640, 480, 320, 240, {1, 1, true}},   // a window smaller than the picture
       }) {
    EXPECT_EQ(SharpStepsFor(c.source_w, c.source_h, c.target_w, c.target_h), c.expected)
        << c.source_w << "x" << c.source_h << " to " << c.target_w << "x" << c.target_h;
  }
}

TEST(WindowScale, IsTheLargestWholeMultipleWhoseFramedWindowFits) {
  EXPECT_EQ(desktop::WindowScaleFor(1280, 960), 1);  // 1280x960 would run under the frame
  EXPECT_EQ(desktop::WindowScaleFor(1296, 1008), 2);
  EXPECT_EQ(desktop::WindowScaleFor(1600, 900), 1);
  EXPECT_EQ(desktop::WindowScaleFor(1366, 728), 1);
  EXPECT_EQ(desktop::WindowScaleFor(1920, 1040), 2);
  EXPECT_EQ(desktop::WindowScaleFor(2560, 1400), 2);
  EXPECT_EQ(desktop::WindowScaleFor(3840, 2110), 4);
  EXPECT_EQ(desktop::WindowScaleFor(600, 400), 1);
}

}  // namespace
