// The intro player's word back to the game: the player can change its window (F11 fills the
// screen) and the game's window follows when the intro ends, as one program would. The game
// makes a file of its own, names it in IntroStateVariable to the player, and the player writes
// its window's last placement (window_placement.h) into it as it ends.
#pragma once

#include <filesystem>
#include <optional>

#include "host/desktop/window_placement.h"

namespace desktop {

inline constexpr char IntroStateVariable[] = "GRUNZEL_INTRO_STATE";

// The game's side: the file, made empty and exclusively in the temporary folder, removed again
// at the end.
class IntroStateFile {
 public:
  IntroStateFile();
  ~IntroStateFile();
  IntroStateFile(const IntroStateFile&) = delete;
  IntroStateFile& operator=(const IntroStateFile&) = delete;

  // Empty when no file could be made (the game then only does not follow the intro).
  const std::filesystem::path& Path() const { return path_; }
  // What the intro player wrote since the last call (emptying the file), or nothing.
  std::optional<WindowPlacement> Take();

 private:
  std::filesystem::path path_;
};

// The player's side: writes `last` into the file named by IntroStateVariable, which must exist
// already (a link there is not followed); nothing without the variable.
void TellGameIntroEnded(const WindowPlacement& last);

}  // namespace desktop
