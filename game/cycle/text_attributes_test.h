// The attribute bytes the text screens' tests read back: each foreground on black, and the
// highlighted words of the opponent question, whose initials blink.
#pragma once

#include <cstdint>

#include "game/cycle/text_colours.h"
#include "pc/console/console.h"

namespace game::text_attributes {

using colour::TextAttribute;
inline constexpr uint8_t LightRed = TextAttribute(colour::LightRed),
                         LightGreen = TextAttribute(colour::LightGreen),
                         White = TextAttribute(colour::White),
                         LightMagenta = TextAttribute(colour::LightMagenta),
                         LightCyan = TextAttribute(colour::LightCyan),
                         Yellow = TextAttribute(colour::Yellow),
                         HumanRest = TextAttribute(colour::LightCyan, colour::Brown),
                         HumanInitial = HumanRest | pc::BlinkAttribute,
                         ComputerRest = TextAttribute(colour::Yellow, colour::Green),
                         ComputerInitial = ComputerRest | pc::BlinkAttribute;

}  // namespace game::text_attributes
