// A gamepad's buttons as the game's players use them, in the layout of SDL's game controller
// interface (A the lower face button, B the right one, X the left, Y the upper), with the
// names the scripts give them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace host::pads {

enum class Button : uint8_t { A, B, X, Y, Back, Start, Up, Down, Left, Right };
inline constexpr int ButtonCount = 10;

// The host's name for one connected pad (SDL's instance id, a script's pad number).
using PadId = int32_t;

inline constexpr std::array<std::pair<std::string_view, Button>, ButtonCount> ButtonNames{{
    {"a", Button::A},
    {"b", Button::B},
    {"x", Button::X},
    {"y", Button::Y},
    {"back", Button::Back},
    {"start", Button::Start},
    {"up", Button::Up},
    {"down", Button::Down},
    {"left", Button::Left},
    {"right", Button::Right},
}};

// "a", "b", "x", "y", "back", "start" and the D-pad's "up", "down", "left", "right".
constexpr std::optional<Button> ButtonNamed(std::string_view name) {
  for (const auto& [n, button] : ButtonNames) {
    if (n == name) return button;
  }
  return std::nullopt;
}

// A pad without a known mapping plays with its raw buttons 0 and 1 as A and B.
constexpr std::optional<Button> RawButton(int index) {
  if (index == 0) return Button::A;
  if (index == 1) return Button::B;
  return std::nullopt;
}

}  // namespace host::pads
