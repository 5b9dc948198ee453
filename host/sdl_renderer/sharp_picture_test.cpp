#include "host/sdl_renderer/sharp_picture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace sdlhost {
namespace {

// A window of SDL's dummy video driver, which has no graphics card: the picture is drawn into
// the window's own pixels, which the test reads back.
struct DummyWindow : ::testing::Test {
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void Close() {
    picture.reset();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
  }
  void Open(int width, int height) {
    window = SDL_CreateWindow("test", 0, 0, width, height, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::string error;
    picture = SharpPicture::ForWindow(window, error);
    ASSERT_NE(picture, nullptr) << error;
  }
  // What the window's pixels hold at (x, y), as 0x00RRGGBB.
  uint32_t At(int x, int y) const {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  }
  // The window's pixels as the sharp scaling of `source` into the picture's area makes them,
  // black outside it.
  void ExpectShows(const std::vector<uint32_t>& source, int width, int height) const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    const desktop::Rect area = desktop::PictureRect(w, h);
    const desktop::SharpScaler scaler(width, height, area.w, area.h);
    std::vector<uint32_t> scaled(size_t(area.w) * area.h);
    scaler.ScaleRows(source.data(), 0, area.h, scaled.data(), area.w);
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool inside =
            x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
        const uint32_t want = inside ? scaled[size_t(y - area.y) * area.w + (x - area.x)] : 0;
        if (At(x, y) != want && wrong++ < 5) {
          ADD_FAILURE() << "at (" << x << ", " << y << "): " << std::hex << At(x, y) << ", not "
                        << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  SDL_Window* window = nullptr;
  std::unique_ptr<SharpPicture> picture;
};

std::vector<uint32_t> Pattern(int width, int height, uint32_t seed) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint32_t(i * 2654435761u + seed) & 0xFFFFFF;
  return pixels;
}

// Text mode's 640x400 and graphics' 640x480 at a whole multiple, and in a wide window that
// brings bars and a smooth reduction.
struct Shown {
  int window_width, window_height, source_height;
};
TEST_F(DummyWindow, ShowsTheSharpPictureInItsRectangleWithBlackBars) {
  for (const Shown& c : {Shown{1280, 960, 480}, Shown{1366, 768, 400}, Shown{1366, 768, 480}}) {
    SCOPED_TRACE(testing::Message()
                 << c.window_width << "x" << c.window_height << ", source 640x" << c.source_height);
    Open(c.window_width, c.window_height);
    const std::vector<uint32_t> source = Pattern(640, c.source_height, 7);
    picture->Resize(640, c.source_height);
    picture->Update(source.data(), 640 * 4, 0, c.source_height);
    picture->Present();
    ExpectShows(source, 640, c.source_height);
    Close();
  }
}

// After a few rows change, the window shows the whole new picture: the changed rows are drawn
// where they belong and the others stay as they were.
TEST_F(DummyWindow, DrawsOnlyWhatChangedAndShowsAllAfterwards) {
  Open(1366, 768);
  std::vector<uint32_t> source = Pattern(640, 480, 1);
  picture->Resize(640, 480);
  picture->Update(source.data(), 640 * 4, 0, 480);
  picture->Present();
  // Two bands far apart (the race's two lanes), and two rows that share a target row.
  for (const auto& [first, rows] :
       {std::pair{200, 3}, std::pair{420, 2}, std::pair{300, 1}, std::pair{302, 1}}) {
    const std::vector<uint32_t> band = Pattern(640, rows, 99 + first);
    std::copy(band.begin(), band.end(), source.begin() + first * 640);
    picture->Update(source.data(), 640 * 4, first, rows);
  }
  picture->Present();
  ExpectShows(source, 640, 480);
  picture->PresentAll();
  ExpectShows(source, 640, 480);
}

}  // namespace
}  // namespace sdlhost
