// The second text screen of every GameCycle: aim, controls, and the wait for a key.
#pragma once

#include <string_view>

namespace game {

// The last line of the screen: it stands while the game waits for any key.
inline constexpr std::string_view StartPrompt = "Press any key to start";

void ShowInstructions();

}  // namespace game
