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

TEST(WindowPlacement, ChecksEveryNumberAgainstItsBoundsAndSaysWhich) {
  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case& c : {
           Case{"0,0,16385,480", "the width 16385 is not from 64 to 16384"},
           Case{"100,2147483640,640,480", "the y 2147483640 is not from -32768 to 32767"},
           Case{"0,0,640,99999999999999999999",
                "the height 99999999999999999999 is not from 64 to 16384"},
           Case{"-40000,0,640,480", "the x -40000 is not from -32768 to 32767"},
           Case{"0,0,6x0,480", "the width '6x0' is no whole number"},
           Case{"1,2,3", "it is not X,Y,WIDTH,HEIGHT or WIDTH,HEIGHT"},
       }) {
    std::string why;
    EXPECT_FALSE(ParsePlacement(c.text, &why)) << c.text;
    EXPECT_EQ(why, c.why);
  }
  EXPECT_EQ(ParsePlacement("-32768,32767,16384,64"),
            (WindowPlacement{true, -32768, 32767, 16384, 64, false}));
}

}  // namespace
