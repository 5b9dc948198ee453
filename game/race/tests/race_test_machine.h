// A machine for tests of the race's pictures: a hand-stepped clock, no programs, the game's
// globals as a freshly loaded program has them, and helpers to read and look at the screen.
#pragma once

#include <cstdint>
#include <string>

#include "game/test_machine.h"
#include "pc/video/video_memory.h"

namespace game::race_test {

struct Box {
  int left, top, right, bottom;  // edges included
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class RaceTestMachine : public TestMachine {
 public:
  // Graphics on, as the race's second graphics pass leaves it before drawing: the pink set,
  // DrawColour white.
  void StartRaceGraphics();
  // The race screen as a set-up with these PlayerNames leaves it.
  void SetUpRace(const std::string& player1 = "ANONYMOUS", const std::string& player2 = "COMPUTER");

  uint8_t Pixel(int x, int y);
  pc::VideoState Screen();
  // Pixels that differ between two screens outside `box`.
  static int ChangesOutside(const pc::VideoState& before, const pc::VideoState& after,
                            const Box& box);
  static int CountInside(const pc::VideoState& screen, const Box& box, uint8_t colour);

  // With GRUNZEL_TEST_PICTURES=DIR set, writes the screen as DIR/NAME.png for a look.
  void SavePicture(const std::string& name);
  // The same for the pixels of `box` only, each shown as a square of `scale` pixels.
  void SaveZoom(const std::string& name, const Box& box, int scale);
};

}  // namespace game::race_test
