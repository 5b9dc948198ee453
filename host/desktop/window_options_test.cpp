// The command line's window options over the remembered settings.
#include "host/desktop/window_options.h"

#include <gtest/gtest.h>

namespace {

using desktop::ChoosePlacement;
using desktop::ParseWindowOptions;
using desktop::WindowPlacement;

TEST(WindowOptions, AreTakenOutOfTheArgumentsAndChecked) {
  const auto parsed = ParseWindowOptions({"--help", "--scale", "2", "--fullscreen", "--window"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.scale, 2);
  EXPECT_EQ(parsed.options.fullscreen, false);  // the last of the two counts
  EXPECT_EQ(parsed.rest, std::vector<std::string>{"--help"});
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--scale"},
                                              {"--scale", "0"},
                                              {"--scale", "9"},
                                              {"--scale", "2x"},
                                              {"--scale", "--window"}}) {
    EXPECT_NE(ParseWindowOptions(bad).error, "") << bad.back();
  }
}

TEST(WindowOptions, ChangeTheRememberedPlacement) {
  const std::vector<desktop::Screen> screens = {{{0, 0, 1600, 900}, {0, 0, 1600, 860}}};
  const WindowPlacement remembered{true, 300, 100, 900, 675, false};
  const WindowPlacement full{true, 300, 100, 900, 675, true};
  struct Case {
    const char* what;
    std::optional<WindowPlacement> remembered;
    desktop::WindowOptions options;
    WindowPlacement expected;
  };
  for (const Case& c : {
           Case{"first start", std::nullopt, {}, {false, 0, 0, 640, 480, false}},
           Case{"as remembered", remembered, {}, remembered},
           Case{"fullscreen asked", remembered, {true, {}}, full},
           Case{"window asked", full, {false, {}}, remembered},
           Case{"scale asked", full, {{}, 1}, {false, 0, 0, 640, 480, false}},
           Case{"scale and fullscreen", std::nullopt, {true, 1}, {false, 0, 0, 640, 480, true}},
           Case{"scale too large", std::nullopt, {{}, 2}, {false, 0, 0, 640, 480, false}},
           Case{"off every screen",
                WindowPlacement{true, 2000, 50, 640, 480, false},
                {},
                {false, 0, 0, 640, 480, false}},
       }) {
    EXPECT_EQ(ChoosePlacement(c.remembered, c.options, screens).placement, c.expected) << c.what;
  }
}

}  // namespace
