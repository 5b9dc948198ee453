// The race frame loop: returns when the race is decided; a confirmed quit ends the program.
#pragma once

namespace game {

void RunRace();
// One frame of the loop with its Esc test; true when the race is decided.
bool RunRaceFrame();
// Whether a Lane's pig runs (it is not stuck in a mud bath).
bool PigRuns(int lane);
// How the picture the race has drawn so far shows a Lane's pig: in its jump's image (from its
// take-off's first frame to its landing; that frame pastes the image on the ground) and how far
// above the ground.
struct PigPicture {
  bool jump_image = false;
  int height = 0;
};
PigPicture PigShown(int lane);
// Seeds the game's random generator from the clock's time of day.
void Randomize();

}  // namespace game
