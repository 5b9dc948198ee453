#include "game/race/tests/race_test_machine.h"

#include <cstdlib>

#include "game/cycle/game_cycle.h"
#include "game/cycle/players.h"
#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_state.h"
#include "lib/png/png_writer.h"
#include "pc/video/screen_render.h"

namespace game::race_test {

void RaceTestMachine::StartRaceGraphics() {
  Graph().InitGraph(GraphDriver, GraphMode, "");
  Graph().SetRgbPalette(colour::PigPink, PigPinkRgb[0], PigPinkRgb[1], PigPinkRgb[2]);
  Race.DrawColour = colour::White;
}

void RaceTestMachine::SetUpRace(const std::string& player1, const std::string& player2) {
  Setup.PlayerName[0] = player1;
  Setup.PlayerName[1] = player2;
  SetUpRaceScreen();
}

uint8_t RaceTestMachine::Pixel(int x, int y) {
  auto lock = machine.video.Lock();
  return machine.video.State().Pixel(x, y);
}

pc::VideoState RaceTestMachine::Screen() {
  pc::VideoState state;
  machine.video.Snapshot(state);
  return state;
}

int RaceTestMachine::ChangesOutside(const pc::VideoState& before, const pc::VideoState& after,
                                    const Box& box) {
  int changes = 0;
  for (int y = 0; y < pc::ScreenHeight; ++y)
    for (int x = 0; x < pc::ScreenWidth; ++x)
      if (!box.Contains(x, y) && before.Pixel(x, y) != after.Pixel(x, y)) ++changes;
  return changes;
}

int RaceTestMachine::CountInside(const pc::VideoState& screen, const Box& box, uint8_t colour) {
  int count = 0;
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      if (screen.Pixel(x, y) == colour) ++count;
  return count;
}

void RaceTestMachine::SavePicture(const std::string& name) {
  const char* dir = std::getenv("GRUNZEL_TEST_PICTURES");
  if (dir == nullptr) return;
  pc::RgbImage image;
  pc::RenderScreen(Screen(), {}, image);
  png::WriteRgb(std::string(dir) + "/" + name + ".png", image.width, image.height,
                image.rgb.data());
}

void RaceTestMachine::SaveZoom(const std::string& name, const Box& box, int scale) {
  const char* dir = std::getenv("GRUNZEL_TEST_PICTURES");
  if (dir == nullptr) return;
  pc::RgbImage full;
  pc::RenderScreen(Screen(), {}, full);
  pc::RgbImage image;
  image.width = (box.right - box.left + 1) * scale;
  image.height = (box.bottom - box.top + 1) * scale;
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < 3; ++c)
        image.rgb[(static_cast<size_t>(y) * image.width + x) * 3 + c] =
            full.rgb[((static_cast<size_t>(box.top + y / scale)) * full.width + box.left +
                      x / scale) *
                         3 +
                     c];
  png::WriteRgb(std::string(dir) + "/" + name + ".png", image.width, image.height,
                image.rgb.data());
}

}  // namespace game::race_test
