// The window's icon, the pig's head drawn at build time (make_pig_icon --window): drawing it
// with its smooth edges takes longer than opening the window.
#pragma once

#include <cstdint>

namespace icon {

// Desktops scale it to what they show; 64 pixels keep the snout and eyes sharp in a title bar.
inline constexpr int WindowIconPixels = 64;

// WindowIconPixels x WindowIconPixels pixels, row by row from the top, four bytes each: red,
// green, blue, alpha.
extern const uint8_t WindowIconRgba[WindowIconPixels * WindowIconPixels * 4];

}  // namespace icon
