// A gamepad's buttons as the game's players use them, in the layout of SDL's game controller
// interface (A the lower face button, B the right one, X the left, Y the upper), with the
// names the scripts give them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host::pads {

enum class Button : uint8_t { A, B, X, Y, Back, Start, Up, Down, Left, Right };
inline constexpr int ButtonCount = 10;

// The host's name for one connected pad (SDL's instance id, a script's pad number).
using PadId = int32_t;

// "a", "b", "x", "y", "back", "start" and the D-pad's "up", "down", "left", "right".
std::optional<Button> ButtonNamed(std::string_view name);

// A pad without a known mapping plays with its raw buttons 0 and 1 as A and B.
std::optional<Button> RawButton(int index);

}  // namespace host::pads
