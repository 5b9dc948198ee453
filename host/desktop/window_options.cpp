#include "host/desktop/window_options.h"

#include <algorithm>
#include <charconv>

namespace desktop {

namespace {

// The smallest part of a window's title bar that must lie on a screen to be grabbed.
constexpr int GraspableSide = 32;

bool OnSomeDisplay(const WindowPlacement& p, const std::vector<Rect>& displays) {
  return std::any_of(displays.begin(), displays.end(), [&p](const Rect& d) {
    return p.x + GraspableSide <= d.x + d.w && p.x + p.width - GraspableSide >= d.x && p.y >= d.y &&
           p.y + GraspableSide <= d.y + d.h;
  });
}

WindowPlacement Centred(int scale) {
  WindowPlacement p;
  p.width = PictureWidth * scale;
  p.height = PictureHeight * scale;
  return p;
}

}  // namespace

ParsedWindowOptions ParseWindowOptions(const std::vector<std::string>& args) {
  ParsedWindowOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--fullscreen") {
      parsed.options.fullscreen = true;
    } else if (arg == "--window") {
      parsed.options.fullscreen = false;
    } else if (arg == "--scale") {
      int scale = 0;
      const std::string value = i + 1 < args.size() ? args[++i] : "";
      const char* end = value.data() + value.size();
      const auto [stop, error] = std::from_chars(value.data(), end, scale);
      if (value.empty() || error != std::errc() || stop != end || scale < 1 ||
          scale > MaxWindowScale) {
        parsed.error = "--scale takes a whole number from 1 to " + std::to_string(MaxWindowScale) +
                       (value.empty() ? "" : ", not " + value);
        return parsed;
      }
      parsed.options.scale = scale;
    } else {
      parsed.rest.push_back(arg);
    }
  }
  return parsed;
}

WindowPlacement ChoosePlacement(const std::optional<WindowPlacement>& remembered,
                                const WindowOptions& options, const Rect& usable,
                                const std::vector<Rect>& displays) {
  WindowPlacement p = remembered ? *remembered : Centred(WindowScaleFor(usable.w, usable.h));
  if (p.has_position && !OnSomeDisplay(p, displays)) p.has_position = false;
  if (options.scale) {
    p = Centred(*options.scale);
    p.fullscreen = remembered && remembered->fullscreen;
  }
  if (options.fullscreen) p.fullscreen = *options.fullscreen;
  if (options.scale && !options.fullscreen) p.fullscreen = false;
  return p;
}

}  // namespace desktop
