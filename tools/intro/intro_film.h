// The intro animation that the game plays at the start of every cycle: a title card, then the
// two pigs racing over the ground, one of them clearing a mud bath and the other landing in one.
// Every frame is drawn in code, so the same frames come out of every build.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/fli/fli_encoder.h"

namespace intro {

inline constexpr uint16_t IntroSpeed = 3;  // 1/70 s between frames: about 23 frames a second
inline constexpr int TitleFrames = 75;
inline constexpr int RaceFrames = 125;

std::vector<fli::SourceFrame> MakeIntroFrames();

}  // namespace intro
