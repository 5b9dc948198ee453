#include "pc/keyboard/keyboard.h"

#include <gtest/gtest.h>

#include "pc/keyboard/scan_codes.h"

namespace pc {
namespace {

// The program pauses, reads port 60h and pauses again: it has seen what the port shows.
uint8_t ReadAndPause(Keyboard& kb) {
  kb.ProgramWaits(GameWait::Delay);
  const uint8_t byte = kb.ReadPort60();
  kb.ProgramWaits(GameWait::Delay);
  return byte;
}

TEST(Keyboard, Port60HoldsTheLastByte) {
  Keyboard kb;
  kb.KeyEvent(scan::Space, false, true);
  EXPECT_EQ(kb.ReadPort60(), 57);
  EXPECT_EQ(ReadAndPause(kb), 57) << "reading consumes nothing";
  kb.KeyEvent(scan::Space, false, false);
  EXPECT_EQ(kb.ReadPort60(), 57 + 128);
  // H then Shift: the last byte is Shift's.
  kb.KeyEvent(scan::H, false, true);
  EXPECT_EQ(ReadAndPause(kb), scan::H);
  kb.KeyEvent(scan::LeftShift, false, true);
  EXPECT_EQ(kb.ReadPort60(), scan::LeftShift);
}

TEST(Keyboard, GreyKeysLeaveThePlainCode) {
  Keyboard kb;
  kb.KeyEvent(scan::Up, true, true);
  EXPECT_EQ(ReadAndPause(kb), 72);
  kb.KeyEvent(scan::Up, true, false);
  EXPECT_EQ(kb.ReadPort60(), 72 + 128);
}

// A key tapped quicker than the program's reads: the press stays on port 60h through the
// program's next round of reads, then the release and what came after it follow in order.
TEST(Keyboard, AQuickTapStaysUntilTheProgramHasSeenIt) {
  Keyboard kb;
  kb.KeyEvent(scan::Esc, false, true);
  kb.KeyEvent(scan::Esc, false, false);
  kb.KeyEvent(scan::N, false, true);
  kb.KeyEvent(scan::N, false, false);
  kb.ProgramWaits(GameWait::Delay);
  EXPECT_EQ(kb.ReadPort60(), scan::Esc) << "the Space test of a frame";
  EXPECT_EQ(kb.ReadPort60(), scan::Esc) << "the Esc test";
  kb.ProgramWaits(GameWait::Delay);
  EXPECT_EQ(kb.ReadPort60(), scan::N) << "Esc's break, then N's make, which stays";
  kb.ProgramWaits(GameWait::Delay);
  EXPECT_EQ(kb.ReadPort60(), scan::N | scan::BreakBit);
}

TEST(Keyboard, TypematicRepeatsOfAHeldKeyAreNoNewPress) {
  // Space held through a round, repeating: its release after a repeat comes at once.
  Keyboard kb;
  kb.KeyEvent(scan::Space, false, true);
  EXPECT_EQ(ReadAndPause(kb), scan::Space);
  kb.KeyEvent(scan::Space, false, true);
  kb.KeyEvent(scan::Space, false, true);
  kb.KeyEvent(scan::Space, false, false);
  EXPECT_EQ(kb.ReadPort60(), scan::Space | scan::BreakBit);
}

TEST(Keyboard, WaitingForAKeystrokeLetsHeldEventsGo) {
  // A line typed quickly: the program reads keystrokes, never port 60h.
  Keyboard kb;
  kb.KeyEvent(scan::A, false, true);
  kb.PushKeystroke({'a', scan::A});
  kb.KeyEvent(scan::A, false, false);
  EXPECT_FALSE(kb.BufferEmpty()) << "keystrokes are never held";
  EXPECT_EQ(kb.PopKeystroke().character, 'a');
  EXPECT_TRUE(kb.BufferEmpty());
  EXPECT_EQ(kb.ReadPort60(), scan::A) << "a flush between two reads leaves the press";
  EXPECT_TRUE(kb.BufferEmpty());
  EXPECT_TRUE(kb.BufferEmpty()) << "twice in a row: a wait for a keystroke";
  EXPECT_EQ(kb.ReadPort60(), scan::A | scan::BreakBit);
}

TEST(Keyboard, NewsTellsWhetherAnEventCame) {
  Keyboard kb;
  bool news = true;
  kb.ReadPort60(&news);
  EXPECT_FALSE(news);
  kb.KeyEvent(scan::A, false, true);
  kb.ReadPort60(&news);
  EXPECT_TRUE(news);
  kb.ReadPort60(&news);
  EXPECT_FALSE(news);
}

// A host hears of the program's reads of port 60h, not of its own looks.
TEST(Keyboard, AWatcherHearsTheProgramsReads) {
  Keyboard kb;
  int looks = 0;
  kb.WatchLooks([&looks] { ++looks; });
  kb.ReadPort60();
  kb.Port60Shown();
  kb.BufferEmpty();
  kb.ReadPort60();
  EXPECT_EQ(looks, 2);
}

TEST(Keyboard, BufferHoldsFifteenKeystrokesAndBreakEmptiesIt) {
  Keyboard kb;
  for (int i = 0; i < 20; ++i) kb.PushKeystroke({static_cast<uint8_t>('a' + i), scan::A});
  int n = 0;
  while (!kb.BufferEmpty()) {
    EXPECT_EQ(kb.PopKeystroke().character, 'a' + n);
    ++n;
  }
  EXPECT_EQ(n, 15);
  kb.PushKeystroke({'x', scan::X});
  kb.Break();
  EXPECT_TRUE(kb.BufferEmpty());
  EXPECT_TRUE(kb.TakeBreak());
  EXPECT_FALSE(kb.TakeBreak());
}

TEST(ScanCodes, LettersAndDigits) {
  EXPECT_EQ(scan::OfLetter('y'), 21);
  EXPECT_EQ(scan::OfLetter('N'), 49);
  EXPECT_EQ(scan::OfLetter('h'), 35);
  EXPECT_EQ(scan::OfLetter('c'), 46);
  EXPECT_EQ(scan::OfLetter('1'), 0);
  EXPECT_EQ(scan::OfDigit('1'), 2);
  EXPECT_EQ(scan::OfDigit('0'), 11);
}

}  // namespace
}  // namespace pc
