// Fitting the window to its screen: a table of screens, asked scales and remembered windows,
// and the extremes a settings file or GRUNZEL_INTRO_WINDOW can bring (the largest side SDL
// takes, numbers near INT_MAX).
#include "host/desktop/window_fit.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "host/desktop/window_options.h"

namespace desktop {
// Failures print a placement as the settings file holds it.
void PrintTo(const WindowPlacement& p, std::ostream* out) {
  *out << FormatPlacement(p) << (p.has_position ? "" : " (centred)");
}
}  // namespace desktop

namespace {

using desktop::ChoosePlacement;
using desktop::FitToScreen;
using desktop::Rect;
using desktop::Screen;
using desktop::WindowPlacement;

// Whether the window with its frame lies on the usable area, no smaller than the smallest side.
bool Inside(const WindowPlacement& p, const Rect& usable) {
  const long long w = p.width + desktop::WindowFrameWidth,
                  h = p.height + desktop::WindowFrameHeight;
  const bool size_fits = w <= usable.w && h <= usable.h;
  const bool place_fits = !p.has_position || (p.x >= usable.x && p.y >= usable.y &&
                                              p.x + w <= 0LL + usable.x + usable.w &&
                                              p.y + h <= 0LL + usable.y + usable.h);
  return size_fits && place_fits && p.width >= desktop::SmallestWindowSide &&
         p.height >= desktop::SmallestWindowSide;
}

// A screen of the given size with a panel of 32 pixels at its top.
Screen PanelledScreen(int w, int h) {
  return {{0, 0, w, h}, {0, 32, w, h - 32}};
}

TEST(WindowFit, EveryScaleAndRememberedSizeFitsEveryScreen) {
  const Screen screens[] = {PanelledScreen(1600, 900),  PanelledScreen(1366, 768),
                            PanelledScreen(1920, 1080), PanelledScreen(900, 1600),
                            PanelledScreen(1280, 1024), PanelledScreen(640, 480)};
  const std::optional<WindowPlacement> remembered[] = {
      std::nullopt,
      WindowPlacement{true, 100, 100, 640, 480, false},
      WindowPlacement{true, -1600, -1380, 5120, 3840, false},
      WindowPlacement{true, 0, 0, desktop::LargestWindowSide, desktop::LargestWindowSide * 3 / 4,
                      false},
      WindowPlacement{true, 100, INT_MAX - 7, 640, 480, false},
      WindowPlacement{true, INT_MAX, INT_MIN, INT_MAX, INT_MAX, false},
      WindowPlacement{false, 0, 0, 64, INT_MAX, true},
  };
  for (const Screen& screen : screens) {
    const std::string on = std::to_string(screen.bounds.w) + "x" + std::to_string(screen.bounds.h);
    for (const auto& before : remembered) {
      for (int scale = 0; scale <= desktop::MaxWindowScale; ++scale) {
        desktop::WindowOptions options;
        if (scale > 0) options.scale = scale;
        const desktop::ChosenPlacement chosen = ChoosePlacement(before, options, {screen});
        const std::string what = on + ", scale " + std::to_string(scale) + ", remembered " +
                                 (before ? desktop::FormatPlacement(*before) : "nothing");
        EXPECT_TRUE(Inside(chosen.placement, screen.usable))
            << what << " -> " << desktop::FormatPlacement(chosen.placement);
        if (scale > 0) {
          // The largest scale that fits (on a screen too small for any, the window shrunk to
          // it), and one line when that is smaller than asked.
          const int fitting = desktop::FittingScale(scale, screen.usable);
          const WindowPlacement at_scale{
              false, 0, 0, desktop::PictureWidth * fitting, desktop::PictureHeight * fitting,
              false};
          EXPECT_EQ(chosen.placement.width, FitToScreen(at_scale, screen.usable).width) << what;
          EXPECT_EQ(chosen.note.empty(), fitting == scale) << what;
        } else {
          EXPECT_EQ(chosen.note, "") << what;
        }
      }
    }
  }
}

TEST(WindowFit, ShrinksKeepingTheShapeAndMovesOnlyAsFarAsNeeded) {
  const Rect usable{0, 32, 1920, 1048};
  struct Case {
    WindowPlacement wanted, fitted;
  };
  for (const Case& c : {
           // Fits already: unchanged.
           Case{{true, 300, 200, 900, 675, false}, {true, 300, 200, 900, 675, false}},
           // 4:3 too large: as high as the usable area less the frame, still 4:3.
           Case{{true, -1600, -1380, 5120, 3840, false}, {true, 0, 32, 1333, 1000, false}},
           // Too wide only: as wide as allowed, the height in proportion.
           Case{{false, 0, 0, 4000, 400, false}, {false, 0, 0, 1904, 190, false}},
           // Off the right and the bottom: moved back so that the frame ends at the edge.
           Case{{true, 1800, 1000, 640, 480, true}, {true, 1264, 552, 640, 480, true}},
           // No side below the smallest, however thin the shape.
           Case{{true, 0, 0, 16384, 64, false}, {true, 0, 32, 1904, 64, false}},
       }) {
    EXPECT_EQ(FitToScreen(c.wanted, usable), c.fitted) << desktop::FormatPlacement(c.wanted);
  }
}

TEST(WindowFit, CentresWithTheFrameInTheUsableArea) {
  const Rect usable{0, 32, 1366, 736};
  EXPECT_EQ(desktop::CentredIn({false, 0, 0, 960, 720, false}, usable),
            (WindowPlacement{true, 195, 32, 960, 720, false}));
  EXPECT_EQ(desktop::CentredIn({false, 0, 0, 640, 480, true}, usable),
            (WindowPlacement{true, 355, 136, 640, 480, true}));
  const WindowPlacement placed{true, 7, 9, 640, 480, false};
  EXPECT_EQ(desktop::CentredIn(placed, usable), placed);
}

TEST(WindowFit, KeepsARememberedScreenAndCentresOffEveryScreen) {
  // A second screen right of the first, larger and without a panel.
  const std::vector<Screen> screens = {PanelledScreen(1366, 768),
                                       {{1366, 0, 1920, 1200}, {1366, 0, 1920, 1200}}};
  const WindowPlacement on_second{true, 1500, 100, 1280, 960, false};
  EXPECT_EQ(ChoosePlacement(on_second, {}, screens).placement, on_second);
  EXPECT_EQ(desktop::ScreenOf(on_second, screens), 1);
  // Unplugged since: centred on the first, and as large as it allows.
  const WindowPlacement gone{true, 4000, 100, 1280, 960, false};
  EXPECT_EQ(ChoosePlacement(gone, {}, screens).placement,
            (WindowPlacement{false, 0, 0, 917, 688, false}));
  EXPECT_EQ(desktop::ScreenOf({true, INT_MAX, INT_MAX, 640, 480, false}, screens), -1);
}

}  // namespace
