// What a script's wait- commands wait for, looked at on the machine's screen, and how soon a
// script acts after one of them holds. Both hosts' script readers use these, so that a wait
// holds at the same screen in either.
#pragma once

#include <cstdint>

#include "host/script/script.h"
#include "pc/video/video_memory.h"

namespace script {

// Like a player, a script reacts a moment after it sees what it waited for, so that what it
// does next is not taken for typed-ahead input.
inline constexpr int64_t ReactionUs = 1000;

// Whether the screen shows what a wait-text, wait-graphics or wait-textmode step waits for.
// A wait-exit never holds here: it holds when the game ends.
bool ScreenShows(const Step& step, pc::VideoMemory& video);

}  // namespace script
