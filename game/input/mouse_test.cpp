#include "game/input/mouse.h"

#include "game/input/keyboard.h"
#include "game/input_feed_test.h"

namespace game {
namespace {

class MouseTest : public testing::InputFeedTest {
 public:
  void PointAt(int column, int row) { machine.mouse.MoveTo(8 * (column - 1), 8 * (row - 1)); }
  void SetMode(pc::VideoMode mode) {
    auto lock = machine.video.Lock();
    machine.video.SetModeLocked(mode);
  }
};

TEST_F(MouseTest, BoxesOfTheSetupScreenCoverTheirCells) {
  struct Case {
    MouseBox box;
    uint16_t left, top, right, bottom;
  };
  for (const Case& c :
       {Case{CellsBox(19, 23, 3), 143, 15, 177, 17}, Case{CellsBox(28, 35, 3), 215, 15, 273, 17},
        Case{CellsBox(49, 49, 5), 383, 31, 385, 33}, Case{CellsBox(55, 55, 5), 431, 31, 433, 33}}) {
    EXPECT_EQ(c.box.left, c.left);
    EXPECT_EQ(c.box.top, c.top);
    EXPECT_EQ(c.box.right, c.right);
    EXPECT_EQ(c.box.bottom, c.bottom);
  }
}

TEST_F(MouseTest, BorderCellsOfABoxAreOutside) {
  for (int row = 2; row <= 4; ++row) {
    for (int column = 17; column <= 25; ++column) {
      PointAt(column, row);
      const bool inside = row == 3 && column >= 19 && column <= 23;
      EXPECT_EQ(MouseInBox(143, 15, 177, 17), inside) << column << ", " << row;
    }
  }
}

TEST_F(MouseTest, OnlyOnePositionIsInsideAOneCellBox) {
  // In graphics mode every pixel is reachable: the bounds are strict on all four sides.
  SetMode(pc::VideoMode::Graphics640x480);
  for (int y = 28; y <= 36; ++y) {
    for (int x = 380; x <= 388; ++x) {
      machine.mouse.MoveTo(x, y);
      EXPECT_EQ(MouseInBox(383, 31, 385, 33), x == 384 && y == 32) << x << ", " << y;
    }
  }
}

TEST_F(MouseTest, InBoxAsksOnceAndIgnoresTheButtons) {
  PointAt(49, 5);
  machine.mouse.SetButton(pc::LeftButton, true);
  const int before = machine.mouse.DriverCalls();
  EXPECT_TRUE(MouseInBox(383, 31, 385, 33));
  EXPECT_EQ(machine.mouse.DriverCalls(), before + 1);
  machine.mouse.SetButton(pc::LeftButton, false);
  EXPECT_TRUE(MouseInBox(383, 31, 385, 33));
}

TEST_F(MouseTest, AnyButtonAloneIsDown) {
  EXPECT_FALSE(MouseButtonDown());
  EXPECT_EQ(MouseButtons(), 0);
  for (uint16_t button : {pc::LeftButton, pc::RightButton, pc::MiddleButton}) {
    Pause(1);  // pauses around the looks: the press is seen and its release comes through
    machine.mouse.SetButton(button, true);
    EXPECT_TRUE(MouseButtonDown()) << button;
    EXPECT_EQ(MouseButtons(), button);
    Pause(1);
    machine.mouse.SetButton(button, false);
  }
  machine.mouse.SetButton(pc::LeftButton, true);
  EXPECT_EQ(MouseButtons(), 1);
  Pause(1);
  machine.mouse.SetButton(pc::MiddleButton, true);
  EXPECT_EQ(MouseButtons(), 5) << "the driver's word, unchanged";
}

TEST_F(MouseTest, HideCallsTheDriverOnlyWhileShown) {
  HideMouse();
  EXPECT_EQ(machine.mouse.DriverCalls(), 0) << "hide without show";
  ShowMouse();
  ShowMouse();
  EXPECT_EQ(machine.mouse.DriverCalls(), 2) << "show calls the driver every time";
  EXPECT_TRUE(MouseShown);
  EXPECT_TRUE(machine.mouse.CursorShown());
  HideMouse();
  HideMouse();
  EXPECT_EQ(machine.mouse.DriverCalls(), 3) << "a second hide in a row";
  EXPECT_FALSE(MouseShown);
  EXPECT_FALSE(machine.mouse.CursorShown());
}

}  // namespace
}  // namespace game
