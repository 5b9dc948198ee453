/*
 * Draws a pig's head as a square of RGBA pixels from ellipses and triangles placed in unit
 * coordinates, so one set of numbers serves every size. DrawPigHead takes 4 by 4 samples in each
 * pixel and asks ColourAt about each one; ColourAt tests the shapes from back to front and lets
 * the last hit win. The hits are averaged into the pixel's colour, and their share of the 16
 * becomes its alpha. Nothing is kept between calls.
 */
#include "icon/pig_head.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace icon {

namespace {

// Channels run from 0 to 1 and are summed as doubles, so rounding happens once, in Byte.
struct Colour {
  double r, g, b;
};

constexpr Colour Outline{0.60, 0.22, 0.36};
constexpr Colour Skin{0.98, 0.71, 0.78};
constexpr Colour InnerEar{0.93, 0.50, 0.62};
constexpr Colour Cheek{0.97, 0.58, 0.68};
constexpr Colour SnoutSkin{0.96, 0.56, 0.69};
constexpr Colour Nostril{0.45, 0.15, 0.25};
constexpr Colour Eye{0.16, 0.10, 0.12};
constexpr Colour Gleam{1.0, 1.0, 1.0};

// Samples per pixel along each axis: smooth edges at every size.
constexpr int Supersampling = 4;
// Outlines are this fraction of the icon wide, and never thinner than a pixel.
constexpr double OutlineFraction = 0.03;

struct Point {
  double x, y;
};

bool InEllipse(Point p, Point centre, double rx, double ry) {
  const double dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// Twice the signed area of a, b, p: the sign tells on which side of the line a-b the point lies.
double Cross(Point a, Point b, Point p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Either sign is accepted because the left ear mirrors the right, which reverses the order its
// corners turn in.
bool InTriangle(Point p, Point a, Point b, Point c) {
  const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// A triangle shrunk towards its centre by `inset` (in icon units).
std::array<Point, 3> Shrunk(Point a, Point b, Point c, double inset) {
  const Point m{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
  std::array<Point, 3> out{a, b, c};
  for (Point& p : out) {
    const double dx = p.x - m.x, dy = p.y - m.y, length = std::hypot(dx, dy);
    // A corner moves by twice the inset because in an equilateral triangle the centre is twice as
    // far from a corner as from a side; for the ears' uneven shape the border is only about
    // `inset` wide.
    const double k = std::max(0.0, (length - 2 * inset) / length);
    p = {m.x + dx * k, m.y + dy * k};
  }
  return out;
}

// The colour of the topmost shape at p (icon units, 0..1 across, y down), or none.
bool ColourAt(Point p, double w, Colour& colour) {
  bool hit = false;
  // Later calls overwrite earlier ones, so the order below is the stacking order: ears behind the
  // head, snout over the cheeks. `colour` stays untouched when nothing hits.
  auto paint = [&](bool inside, Colour c) {
    if (inside) colour = c, hit = true;
  };
  for (int side : {-1, 1}) {
    const Point tip{0.5 + side * 0.30, 0.04}, outer{0.5 + side * 0.43, 0.40},
        inner{0.5 + side * 0.08, 0.26};
    paint(InTriangle(p, tip, outer, inner), Outline);
    const auto s = Shrunk(tip, outer, inner, w);
    paint(InTriangle(p, s[0], s[1], s[2]), Skin);
    const auto e = Shrunk(tip, outer, inner, 2.5 * w);
    paint(InTriangle(p, e[0], e[1], e[2]), InnerEar);
  }
  const Point head{0.5, 0.56};
  paint(InEllipse(p, head, 0.44, 0.40), Outline);
  paint(InEllipse(p, head, 0.44 - w, 0.40 - w), Skin);
  for (int side : {-1, 1}) paint(InEllipse(p, {0.5 + side * 0.27, 0.66}, 0.07, 0.05), Cheek);
  const Point snout{0.5, 0.68};
  paint(InEllipse(p, snout, 0.19, 0.13), Outline);
  paint(InEllipse(p, snout, 0.19 - w, 0.13 - w), SnoutSkin);
  for (int side : {-1, 1}) {
    paint(InEllipse(p, {0.5 + side * 0.065, 0.68}, 0.035, 0.06), Nostril);
    paint(InEllipse(p, {0.5 + side * 0.16, 0.44}, 0.05, 0.06), Eye);
    // The shift of 0.015 isn't multiplied by `side`, so both gleams sit left of their pupils, as
    // if lit from one side.
    paint(InEllipse(p, {0.5 + side * 0.16 - 0.015, 0.42}, 0.018, 0.018), Gleam);
  }
  return hit;
}

uint8_t Byte(double v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

std::vector<Rgba> DrawPigHead(int size) {
  std::vector<Rgba> pixels(static_cast<size_t>(size) * size);
  // 1/size wins up to 33 pixels: at 16 the outline is 0.0625 wide, at 48 it is 0.03.
  const double w = std::max(OutlineFraction, 1.0 / size);
  const double step = 1.0 / (size * Supersampling);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < Supersampling; ++sy) {
        for (int sx = 0; sx < Supersampling; ++sx) {
          const Point p{(x * Supersampling + sx + 0.5) * step,
                        (y * Supersampling + sy + 0.5) * step};
          Colour c{0, 0, 0};
          if (ColourAt(p, w, c)) r += c.r, g += c.g, b += c.b, ++covered;
        }
      }
      // Avoids dividing by zero below.
      if (covered == 0) continue;
      // Dividing by the hits, not by 16, keeps edge colours from darkening; only alpha carries the
      // coverage: 8 hits give 0.5, stored as 128.
      pixels[static_cast<size_t>(y) * size + x] = {
          Byte(r / covered), Byte(g / covered), Byte(b / covered),
          Byte(double(covered) / (Supersampling * Supersampling))};
    }
  }
  return pixels;
}

}  // namespace icon
