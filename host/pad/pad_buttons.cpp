#include "host/pad/pad_buttons.h"

#include <array>
#include <utility>

namespace host::pads {

namespace {
constexpr std::array<std::pair<std::string_view, Button>, ButtonCount> Names{{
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
}  // namespace

std::optional<Button> ButtonNamed(std::string_view name) {
  for (const auto& [n, button] : Names) {
    if (n == name) return button;
  }
  return std::nullopt;
}

std::optional<Button> RawButton(int index) {
  if (index == 0) return Button::A;
  if (index == 1) return Button::B;
  return std::nullopt;
}

}  // namespace host::pads
