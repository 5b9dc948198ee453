#include "host/desktop/window_options.h"

#include <algorithm>
#include <charconv>

namespace desktop {

namespace {

// Where a desktop that tells nothing of its screens lets a window go.
constexpr Rect UnknownScreen{0, 0, LargestWindowSide, LargestWindowSide};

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

ChosenPlacement ChoosePlacement(const std::optional<WindowPlacement>& remembered,
                                const WindowOptions& options, const std::vector<Screen>& screens) {
  const Rect primary = screens.empty() ? UnknownScreen : screens.front().usable;
  ChosenPlacement chosen;
  WindowPlacement& p = chosen.placement;
  p = remembered ? *remembered : Centred(WindowScaleFor(primary.w, primary.h));
  const int on = ScreenOf(p, screens);
  if (on < 0) p.has_position = false, p.x = 0, p.y = 0;
  if (options.scale) {
    const int scale = FittingScale(*options.scale, primary);
    if (scale < *options.scale) {
      chosen.note = "--scale " + std::to_string(*options.scale) + " is larger than the screen (" +
                    std::to_string(primary.w) + "x" + std::to_string(primary.h) +
                    " usable): the window opens at scale " + std::to_string(scale);
    }
    p = Centred(scale);  // a window of that scale is asked for, not the remembered fullscreen
  }
  if (options.fullscreen) p.fullscreen = *options.fullscreen;
  p = FitToScreen(p, on >= 0 && p.has_position ? screens[on].usable : primary);
  return chosen;
}

}  // namespace desktop
