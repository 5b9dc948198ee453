// The placement text the game hands to the intro player and keeps in its settings.
#include "host/desktop/window_placement.h"

#include <gtest/gtest.h>

namespace {

using desktop::ParsePlacement;
using desktop::WindowPlacement;

TEST(WindowPlacement, ReadsWhatItWrites) {
  for (const WindowPlacement& p : {
           WindowPlacement{true, 322, 280, 640, 480, false},
           WindowPlacement{true, -1200, -5, 1280, 960, true},
           WindowPlacement{false, 0, 0, 1024, 768, false},
           WindowPlacement{false, 0, 0, 640, 480, true},
       }) {
    const std::string text = desktop::FormatPlacement(p);
    EXPECT_EQ(ParsePlacement(text), p) << text;
  }
  EXPECT_EQ(desktop::FormatPlacement({true, 322, 280, 640, 480, true}),
            "322,280,640,480,fullscreen");
}

TEST(WindowPlacement, RejectsAnythingElse) {
  for (const char* text : {"", "fullscreen", "640", "1,2,3", "1,2,640,480,5", "a,b,640,480",
                           "10,10,640,480,", "10, 10,640,480", "0,0,640,480,maximised", "0,0,0,480",
                           "0,0,640,-480", "0,0,99999999999,480", "0,0,640,40000"}) {
    EXPECT_FALSE(ParsePlacement(text)) << text;
  }
}

}  // namespace
