// Looks at the X server's screen for the window tests (window_test.sh):
//   screen_check race SHOT.ppm           where the race's picture lies: "X Y WIDTH HEIGHT", found
//                                        from the grey panel that runs down its left side, all
//                                        of its 480 rows and 100 of its 640 columns
//   screen_check text SHOT.ppm X Y W H   the light and top line of the 'P' that starts text rows
//                                        1, 3 and 5 inside that picture: "ROW LIGHT TOP" each
//   screen_check pointer X Y             moves the pointer there and says "shown" or "hidden"
//                                        (the cursor image the server shows, through XFixes)
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int PanelSourceWidth = 100;  // the race's grey panel, in 640x480 pixels
constexpr int PanelProbeX = 8;         // a column of the panel clear of its labels and gauges
constexpr int SourceHeight = 480;
constexpr int TextRows = 25;
constexpr int TextColumns = 80;
// The panel is light grey inside a white outline one pixel wide.
constexpr int PanelGrey = 0xAA;
constexpr int GreyTolerance = 24;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
  // Grey or white: the panel or its outline.
  bool Grey(int x, int y) const {
    const unsigned char* p = At(x, y);
    for (int c = 0; c < 3; ++c) {
      if (p[c] < PanelGrey - GreyTolerance || std::abs(p[c] - p[0]) > GreyTolerance) return false;
    }
    return true;
  }
  double Light(int x, int y) const {
    const unsigned char* p = At(x, y);
    return std::max({p[0], p[1], p[2]}) / 255.0;
  }
};

bool ReadPpm(const char* path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> picture.width >> picture.height >> maxval;
  in.get();
  if (magic != "P6" || maxval != 255 || picture.width <= 0 || picture.height <= 0) return false;
  picture.rgb.resize(size_t(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
  return bool(in);
}

int Race(const Picture& p) {
  const int middle = p.height / 2;
  int left = 0;
  while (left < p.width && !p.Grey(left, middle)) ++left;
  if (left == p.width) return std::puts("no grey panel"), 1;
  int right = left;
  while (right < p.width && p.Grey(right, middle)) ++right;
  const int panel = right - left;
  const int probe = left + PanelProbeX * panel / PanelSourceWidth;
  int top = middle, bottom = middle;
  while (top > 0 && p.Grey(probe, top - 1)) --top;
  while (bottom + 1 < p.height && p.Grey(probe, bottom + 1)) ++bottom;
  const int height = bottom - top + 1;
  // The panel is 100 of the picture's 640 columns; its width gives the picture's.
  const int width = panel * 640 / PanelSourceWidth;
  std::printf("%d %d %d %d\n", left, top, width, height);
  return 0;
}

int Text(const Picture& p, int x, int y, int w, int h) {
  const int row_height = h / TextRows, cell_width = w / TextColumns;
  for (int row : {0, 2, 4}) {
    double light = 0;
    int top = -1;
    for (int yy = y + row * h / TextRows; yy < y + row * h / TextRows + row_height; ++yy) {
      double line = 0;
      for (int xx = x; xx < x + cell_width; ++xx) line += p.Light(xx, yy);
      if (line > 0.5 && top < 0) top = yy - (y + row * h / TextRows);
      light += line;
    }
    std::printf("%d %.1f %d\n", row + 1, light, top);
  }
  return 0;
}

int Pointer(int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::puts("no display"), 1;
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  bool shown = false;
  if (image) {
    for (int i = 0; i < image->width * image->height; ++i) {
      if (image->pixels[i] >> 24) shown = true;  // any pixel not wholly transparent
    }
    XFree(image);
  }
  std::puts(shown ? "shown" : "hidden");
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  Picture picture;
  if (what == "race" && argc == 3 && ReadPpm(argv[2], picture)) return Race(picture);
  if (what == "text" && argc == 7 && ReadPpm(argv[2], picture)) {
    return Text(picture, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                std::atoi(argv[6]));
  }
  if (what == "pointer" && argc == 4) return Pointer(std::atoi(argv[2]), std::atoi(argv[3]));
  std::fputs("usage: screen_check race SHOT.ppm | text SHOT.ppm X Y W H | pointer X Y\n", stderr);
  return 2;
}
