// The winner's screen: blue, the three texts in their colours and rows, shown through the
// tune and until a key; then the race is over and the screen cleared to blue.
#include <gtest/gtest.h>

#include "game/cycle/players.h"
#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_state.h"
#include "game/race/tests/race_test_machine.h"

namespace game {
namespace {

using race_test::Box;
using race_test::RaceTestMachine;

bool ShowsAs(const pc::VideoState& screen, int x, int y, uint8_t colour) {
  uint8_t shown[3], wanted[3];
  screen.ColourRgb8(screen.Pixel(x, y), shown);
  screen.ColourRgb8(colour, wanted);
  return shown[0] == wanted[0] && shown[1] == wanted[1] && shown[2] == wanted[2];
}

struct Winner {
  int player;
  const char* name;
  uint8_t colour;
};

class RaceOverTest : public ::testing::TestWithParam<Winner> {};

TEST_P(RaceOverTest, WinnerAnnouncedOnBlue) {
  const Winner w = GetParam();
  RaceTestMachine m;
  m.SetUpRace("ANONYMOUS", "COMPUTER");
  game::Setup.PlayerName[w.player] = w.name;
  Race.StepCount = {727, 500};
  Race.DistanceRun = {100, 68};
  // The player looks at the screen once the game waits for a key, then presses one.
  pc::VideoState shown;
  bool looked = false;
  m.clock.SetYieldHook([&] {
    if (looked) return;
    looked = true;
    m.machine.video.Snapshot(shown);
    m.machine.keyboard.PushKeystroke({' ', 57});
  });
  RaceResultScreen(w.player);
  ASSERT_TRUE(looked);

  // Every row holds only blue and the colour of the text placed there.
  const struct {
    Box rows;
    uint8_t colour;
  } Texts[] = {{{0, 20, 639, 185}, colour::Yellow},
               {{0, 190, 639, 395}, w.colour},
               {{0, 400, 639, 479}, colour::LightGreen}};
  for (const auto& t : Texts) {
    int text = 0, strays = 0;
    for (int y = t.rows.top; y <= t.rows.bottom; ++y)
      for (int x = 0; x < 640; ++x) {
        if (ShowsAs(shown, x, y, t.colour)) {
          ++text;
        } else if (!ShowsAs(shown, x, y, colour::Blue)) {
          ++strays;
        }
      }
    EXPECT_GT(text, 1000) << int(t.colour);
    EXPECT_EQ(strays, 0) << int(t.colour);
  }
  for (int x = 0; x < 640; ++x) EXPECT_TRUE(ShowsAs(shown, x, 5, colour::Blue));

  EXPECT_EQ(Race.RaceOver, 1);
  EXPECT_EQ(Race.StepCount, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(Race.DistanceRun, (std::array<uint8_t, 2>{0, 0}));
  const pc::VideoState after = m.Screen();
  int blue = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) blue += ShowsAs(after, x, y, colour::Blue);
  EXPECT_EQ(blue, 640 * 480);
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, RaceOverTest,
                         ::testing::Values(Winner{0, "ABCDEFGHIJKL", colour::LightRed},
                                           Winner{1, "COMPUTER", colour::LightCyan},
                                           Winner{1, "X", colour::LightCyan}),
                         [](const auto& info) {
                           return "Player" + std::to_string(info.param.player + 1) + "Named" +
                                  info.param.name;
                         });

}  // namespace
}  // namespace game
