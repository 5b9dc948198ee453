#include "host/core/desktop_pointer.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// Over the picture the desktop's pointer is hidden exactly while the game shows none of its own
// (the race, the first text screens); beside the picture it is always seen.
TEST(DesktopPointer, HiddenOverThePictureWhileTheGameShowsNoPointer) {
  EXPECT_TRUE(DesktopPointer::Hidden(true, false));
  EXPECT_FALSE(DesktopPointer::Hidden(true, true));
  EXPECT_FALSE(DesktopPointer::Hidden(false, false));
  EXPECT_FALSE(DesktopPointer::Hidden(false, true));
}

TEST(DesktopPointer, SaysWhenToHideAndShowAgain) {
  DesktopPointer pointer;
  EXPECT_FALSE(pointer.Update(true, true)) << "seen from the start";
  EXPECT_TRUE(pointer.Update(true, false));
  EXPECT_TRUE(pointer.Hidden());
  EXPECT_FALSE(pointer.Update(true, false));
  EXPECT_TRUE(pointer.Update(false, false)) << "the pointer left the picture";
  EXPECT_FALSE(pointer.Hidden());
}

}  // namespace
}  // namespace host
