#include "pc/mouse/mouse_driver.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetMode(VideoMode mode) {
    auto lock = video.Lock();
    video.SetModeLocked(mode);
  }
  // The cursor cell, or (-1, -1) when none is drawn.
  std::pair<int, int> CursorCell() {
    int column = -1, row = -1;
    if (!mouse.TextCursorCell(&column, &row)) return {-1, -1};
    return {column, row};
  }

  VideoMemory video;
  MouseDriver mouse{video};
};

TEST_F(MouseDriverTest, ReportsTextPositionsInMultiplesOfEightOn640By200) {
  struct Case {
    int x, y;
    uint16_t want_x, want_y;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{15, 23, 8, 16}, Case{639, 199, 632, 192},
                        Case{-5, 900, 0, 192}, Case{2000, -1, 632, 0}}) {
    mouse.MoveTo(c.x, c.y);
    const MouseStatus s = mouse.Status();
    EXPECT_EQ(s.x, c.want_x) << c.x;
    EXPECT_EQ(s.y, c.want_y) << c.y;
  }
  EXPECT_EQ(mouse.VirtualHeight(), 200);
}

TEST_F(MouseDriverTest, ReportsGraphicsPositionsOn640By480AndRefitsOnModeChange) {
  SetMode(VideoMode::Graphics640x480);
  EXPECT_EQ(mouse.VirtualHeight(), 480);
  mouse.MoveTo(333, 477);
  MouseStatus s = mouse.Status();
  EXPECT_EQ(s.x, 333);
  EXPECT_EQ(s.y, 477);
  mouse.MoveTo(700, 500);
  s = mouse.Status();
  EXPECT_EQ(s.x, 639);
  EXPECT_EQ(s.y, 479);
  // Back in text mode a pointer left low on the screen reads as the last row.
  SetMode(VideoMode::Text80x25);
  s = mouse.Status();
  EXPECT_EQ(s.x, 632);
  EXPECT_EQ(s.y, 192);
}

TEST_F(MouseDriverTest, ButtonWordAndNews) {
  bool news = true;
  mouse.Status(&news);
  EXPECT_FALSE(news);
  mouse.SetButton(RightButton, true);
  mouse.ProgramWaits(GameWait::Delay);
  EXPECT_EQ(mouse.Status(&news).buttons, 2);
  mouse.ProgramWaits(GameWait::Delay);  // seen
  mouse.SetButton(MiddleButton, true);
  EXPECT_EQ(mouse.Status(&news).buttons, 6);
  EXPECT_TRUE(news);
  mouse.ProgramWaits(GameWait::Delay);
  mouse.SetButton(RightButton, false);
  mouse.SetButton(LeftButton, true);
  EXPECT_EQ(mouse.Status(&news).buttons, 5);
  mouse.Status(&news);
  EXPECT_FALSE(news) << "nothing changed since the previous call";
  mouse.MoveTo(8, 8);
  mouse.Status(&news);
  EXPECT_TRUE(news);
}

// A host hears of the program's status calls, not of its own looks.
TEST_F(MouseDriverTest, AWatcherHearsTheProgramsStatusCalls) {
  int looks = 0;
  mouse.WatchLooks([&looks] { ++looks; });
  mouse.Status();
  mouse.ButtonsShown();
  mouse.Status();
  EXPECT_EQ(looks, 2);
}

// A click quicker than the program's looks: the button stays down through the program's next
// round of looks; later button events wait behind it in order, the pointer moves at once.
TEST_F(MouseDriverTest, AQuickClickStaysUntilTheProgramHasSeenIt) {
  mouse.SetButton(LeftButton, true);
  mouse.SetButton(LeftButton, false);
  mouse.SetButton(RightButton, true);
  mouse.MoveTo(16, 8);
  MouseStatus s = mouse.Status();
  EXPECT_EQ(s.buttons, LeftButton);
  EXPECT_EQ(s.x, 16) << "the pointer is not held";
  mouse.ProgramWaits(GameWait::Delay);
  EXPECT_EQ(mouse.Status().buttons, RightButton) << "the left's release, then the right's press";
  mouse.ProgramWaits(GameWait::Delay);
  mouse.SetButton(RightButton, false);
  EXPECT_EQ(mouse.Status().buttons, 0) << "a button held through a round lets go at once";
}

TEST_F(MouseDriverTest, ShowingOrHidingTheCursorLetsHeldClicksGo) {
  // A click in a race against the computer, where nothing looks at the mouse: the next screen
  // does not see it.
  mouse.SetButton(LeftButton, true);
  mouse.SetButton(LeftButton, false);
  mouse.ShowCursor();
  EXPECT_EQ(mouse.Status().buttons, 0);
  mouse.SetButton(MiddleButton, true);
  mouse.SetButton(MiddleButton, false);
  mouse.HideCursor();
  EXPECT_EQ(mouse.Status().buttons, 0);
}

TEST_F(MouseDriverTest, ShowCounterStartsHiddenAndNeverRisesAboveShown) {
  EXPECT_FALSE(mouse.CursorShown());
  mouse.ShowCursor();
  mouse.ShowCursor();
  EXPECT_TRUE(mouse.CursorShown());
  mouse.HideCursor();
  EXPECT_FALSE(mouse.CursorShown()) << "two shows count as one";
  mouse.HideCursor();
  mouse.ShowCursor();
  EXPECT_FALSE(mouse.CursorShown()) << "two hides need two shows";
  mouse.ShowCursor();
  EXPECT_TRUE(mouse.CursorShown());
  EXPECT_EQ(mouse.DriverCalls(), 6);
  mouse.Status();
  EXPECT_EQ(mouse.DriverCalls(), 7);
}

TEST_F(MouseDriverTest, TextCursorCellOnlyWhileShownInTextMode) {
  mouse.MoveTo(8 * 3 + 5, 8 * 2 + 7);
  EXPECT_EQ(CursorCell(), std::pair(-1, -1)) << "hidden after loading";
  mouse.ShowCursor();
  EXPECT_EQ(CursorCell(), std::pair(3, 2));
  mouse.MoveTo(639, 199);
  EXPECT_EQ(CursorCell(), std::pair(79, 24));
  SetMode(VideoMode::Graphics640x480);
  EXPECT_EQ(CursorCell(), std::pair(-1, -1)) << "never drawn in graphics mode";
  mouse.MoveTo(300, 470);
  SetMode(VideoMode::Text80x25);
  EXPECT_EQ(CursorCell(), std::pair(37, 24)) << "a pointer left low stays on the screen";
  mouse.HideCursor();
  EXPECT_EQ(CursorCell(), std::pair(-1, -1));
}

TEST_F(MouseDriverTest, CursorAttributeFlipsTheColoursAndDropsIntensityAndBlink) {
  EXPECT_EQ(MouseDriver::CursorAttribute(0x07), 0x70);
  EXPECT_EQ(MouseDriver::CursorAttribute(0x00), 0x77);
  EXPECT_EQ(MouseDriver::CursorAttribute(0xEB), 0x14) << "light cyan on brown, blinking";
}

}  // namespace
}  // namespace pc
