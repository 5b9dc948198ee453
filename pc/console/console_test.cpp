#include "pc/console/console.h"

#include <gtest/gtest.h>

#include "pc/audio/sound_bus.h"
#include "pc/clock/manual_clock.h"
#include "pc/dos/program_exit.h"
#include "pc/keyboard/scan_codes.h"

namespace pc {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  std::string Row(int row) {
    auto lock = video.Lock();
    std::string s;
    for (int c = 0; c < TextColumns; ++c)
      s += static_cast<char>(video.State().Cell(c, row).character);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  TextCell Cell(int column, int row) {
    auto lock = video.Lock();
    return video.State().Cell(column, row);
  }
  void Type(std::string_view text) {
    for (char c : text) keyboard.PushKeystroke({static_cast<uint8_t>(c), 0});
  }

  ManualClock clock;
  SoundBus bus;
  VideoMemory video;
  Keyboard keyboard;
  FmChip fm{clock, bus};
  Speaker speaker{clock, bus};
  Ports ports{fm, speaker};
  Console console{video, keyboard, clock, ports};
};

TEST_F(ConsoleTest, WritesInColoursAndWrapsAtColumn80) {
  console.TextColor(12 + BlinkAttribute);
  console.TextBackground(6);
  console.GotoXY(79, 1);
  console.Write("abc");
  EXPECT_EQ(Cell(78, 0).character, 'a');
  EXPECT_EQ(Cell(78, 0).attribute, 0xEC);
  EXPECT_EQ(Cell(0, 1).character, 'c');
  EXPECT_EQ(console.WhereX(), 2);
  EXPECT_EQ(console.WhereY(), 2);
}

TEST_F(ConsoleTest, ScrollsAtTheBottom) {
  console.GotoXY(1, 1);
  console.Write("top");
  console.GotoXY(1, 25);
  console.WriteLn("last");
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Row(23), "last");
  EXPECT_EQ(console.WhereY(), 25);
}

TEST_F(ConsoleTest, TellsWhileItWaitsForALine) {
  // A host brings up its own keyboard while the program waits for a line, and only then.
  EXPECT_FALSE(console.ReadingLine());
  bool reading_while_waiting = false;
  clock.SetYieldHook([&] {
    reading_while_waiting = console.ReadingLine();
    Type("n\r");
  });
  EXPECT_EQ(console.ReadLn(), "n");
  EXPECT_TRUE(reading_while_waiting);
  EXPECT_FALSE(console.ReadingLine());
}

TEST_F(ConsoleTest, LineInputEditsAndEnds) {
  console.TextColor(10);
  // Backspace removes the last character, Esc clears the line, extended keys do nothing.
  Type("ab\bc");
  keyboard.PushKeystroke({0, scan::Up});
  Type("\x1bxy\r");
  EXPECT_EQ(console.ReadLn(), "xy");
  EXPECT_EQ(Row(0), "xy");
  EXPECT_EQ(Cell(0, 0).attribute, 0x0A);
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 2);
}

TEST_F(ConsoleTest, LineInputKeepsNoControlCode) {
  // Ctrl+A, Tab, Ctrl+J (line feed), Ctrl+G (bell), Ctrl+Enter (line feed) and Ctrl+Z reach
  // the line input as codes below 32: none of them goes into the line or onto the screen.
  keyboard.PushKeystroke({'a', scan::A});
  for (const Keystroke k :
       {Keystroke{0x01, scan::A}, Keystroke{0x09, scan::Tab}, Keystroke{0x0A, scan::J},
        Keystroke{0x07, scan::G}, Keystroke{0x0A, scan::Enter}, Keystroke{0x1A, scan::Z}}) {
    keyboard.PushKeystroke(k);
  }
  Type("b\r");
  EXPECT_EQ(console.ReadLn(), "ab");
  EXPECT_EQ(Row(0), "ab");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(console.WhereY(), 2);
}

TEST_F(ConsoleTest, LineInputTakesAtMost126CharactersAndWraps) {
  console.GotoXY(52, 1);
  std::string typed = std::string(130, 'q') + "\r";
  size_t fed = 0;
  clock.SetYieldHook([&] {
    if (fed < typed.size()) keyboard.PushKeystroke({static_cast<uint8_t>(typed[fed++]), 0});
  });
  EXPECT_EQ(console.ReadLn(), std::string(126, 'q'));
  EXPECT_EQ(Row(0).size(), 80u);
  EXPECT_EQ(Row(1).size(), 80u);
  EXPECT_EQ(Row(2), std::string(126 - 29 - 80, 'q'));
  EXPECT_EQ(console.WhereY(), 4);
}

TEST_F(ConsoleTest, KeyWithoutACharacterReadsAsZeroThenItsScanCode) {
  keyboard.PushKeystroke({0, scan::Down});
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), scan::Down);
  EXPECT_FALSE(console.KeyPressed());
}

TEST_F(ConsoleTest, BreakEndsWithCaretCAt255OnTheNextRead) {
  std::string transcript;
  console.SetTranscript([&](std::string_view t) { transcript += t; });
  keyboard.Break();
  try {
    console.KeyPressed();
    FAIL() << "returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 255);
  }
  EXPECT_EQ(transcript, "^C\r\n");
  EXPECT_EQ(Row(0), "^C");
}

TEST_F(ConsoleTest, SpeakerToneProgramsTheTimerAndGate) {
  struct Log : SoundListener {
    std::vector<SoundEvent> events;
    void OnSoundEvent(const SoundEvent& e) override { events.push_back(e); }
  } log;
  bus.Subscribe(&log);
  console.Sound(18);
  EXPECT_TRUE(log.events.empty()) << "18 Hz changes nothing";
  console.Sound(19);
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[0].kind, SoundEventKind::SpeakerDivisor);
  EXPECT_EQ(log.events[0].value, 62799);
  EXPECT_EQ(log.events[1].value, 3);
  console.NoSound();
  EXPECT_EQ(log.events.back().value, 0);
  EXPECT_EQ(ports.In(SpeakerGatePort) & 3, 0);
}

}  // namespace
}  // namespace pc
