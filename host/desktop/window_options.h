// How Grunzel's window opens: the remembered settings, changed by the command line's options.
//   --fullscreen    fill the screen
//   --window        a window, also when full screen was remembered
//   --scale N       a window of N times 640x480, centred (N from 1 to MaxWindowScale; a scale
//                   larger than the screen gives the largest that fits it)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/desktop/picture_fit.h"
#include "host/desktop/window_fit.h"
#include "host/desktop/window_placement.h"

namespace desktop {

inline constexpr int MaxWindowScale = 8;

struct WindowOptions {
  std::optional<bool> fullscreen;
  std::optional<int> scale;
};

struct ParsedWindowOptions {
  WindowOptions options;
  std::vector<std::string> rest;  // the arguments that are not window options, in order
  std::string error;              // one line for a malformed window option, else empty
};

ParsedWindowOptions ParseWindowOptions(const std::vector<std::string>& args);

struct ChosenPlacement {
  WindowPlacement placement;
  std::string note;  // one line when the window opens smaller than asked for, else empty
};

// Where the window opens: `remembered` (nothing on a first start: centred at the largest whole
// scale that fits), with `options` applied, fitted to the screen it opens on (window_fit.h).
// `screens` are the desktop's, the first the one a centred window opens on. A remembered place
// that lies on none of them (a screen unplugged since) is centred instead.
ChosenPlacement ChoosePlacement(const std::optional<WindowPlacement>& remembered,
                                const WindowOptions& options, const std::vector<Screen>& screens);

}  // namespace desktop
