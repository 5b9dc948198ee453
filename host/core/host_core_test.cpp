#include "host/core/host_core.h"

#include <gtest/gtest.h>

#include "host/core/recorder.h"
#include "host/core/screen_presenter.h"
#include "pc/clock/manual_clock.h"
#include "pc/dos/path_rules.h"
#include "pc/keyboard/scan_codes.h"

namespace host {
namespace {

class NoPrograms final : public pc::ProgramRunner {
 public:
  int Run(const std::string&, const std::string&) override { return 0; }
};

struct HostCoreTest : ::testing::Test {
  HostCoreTest() {
    auto lock = machine.video.Lock();
    machine.video.SetModeLocked(pc::VideoMode::Text80x25);
  }
  pc::ManualClock clock;
  NoPrograms programs;
  HostCore core{clock, programs, "/farm"};
  pc::Machine& machine = core.Machine();
};

TEST_F(HostCoreTest, NamesProgramsInTheProgramFolder) {
  EXPECT_EQ(ProgramPath("/farm", "aaplay"),
            std::string("/farm") + pc::PathSeparator + "aaplay" + pc::ExecutableSuffix);
  EXPECT_EQ(ProgramPath(std::string("/farm") + pc::PathSeparator, "Grunzel"),
            ProgramPath("/farm", "Grunzel"))
      << "a folder given with its separator";
}

TEST_F(HostCoreTest, PointerByCellPixelAndFractionOfThePicture) {
  core.PointerToCell(3, 2);
  EXPECT_EQ(machine.mouse.Status().x, 16);
  EXPECT_EQ(machine.mouse.Status().y, 8);
  double fx, fy;
  core.FractionOf(104, 48, fx, fy);
  core.PointerTo(0, 0);
  core.PointerToFraction(fx, fy);
  EXPECT_EQ(machine.mouse.Status().x, 104) << "the way back lands on the same driver pixel";
  EXPECT_EQ(machine.mouse.Status().y, 48);
}

TEST_F(HostCoreTest, ShotsShowThePointerAndTheCursorsVisiblePhase) {
  machine.mouse.ShowCursor();
  core.PointerToCell(5, 1);
  const pc::ScreenOverlay steady = core.SteadyOverlay();
  EXPECT_EQ(steady.mouse_column, 4);
  EXPECT_EQ(steady.mouse_row, 0);
  EXPECT_TRUE(steady.blink_visible && steady.cursor_visible);
  const pc::ScreenOverlay late = core.OverlayAt(CursorHalfPeriodMs);
  EXPECT_FALSE(late.cursor_visible);
  EXPECT_EQ(late.mouse_column, 4);
}

TEST_F(HostCoreTest, PresenterDrawsOnlyWhatChanged) {
  ScreenPresenter presenter(core);
  ASSERT_NE(presenter.Frame(0), nullptr) << "the first picture";
  EXPECT_EQ(presenter.Frame(1), nullptr) << "nothing changed";
  machine.console.Write("oink");
  const pc::XrgbImage* written = presenter.Frame(2);
  ASSERT_NE(written, nullptr) << "the game wrote";
  EXPECT_EQ(presenter.Changed().Span().first, 0) << "the first text row only";
  EXPECT_EQ(presenter.Changed().Span().end, pc::GlyphHeight);
  const pc::XrgbImage first = *written;
  // The cursor blinks: the other phase, then the first phase's picture again.
  ASSERT_NE(presenter.Frame(CursorHalfPeriodMs), nullptr);
  const pc::XrgbImage* back = presenter.Frame(2 * CursorHalfPeriodMs);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pixels, first.pixels);
  EXPECT_FALSE(presenter.PointerShown());
  machine.mouse.ShowCursor();
  ASSERT_NE(presenter.Frame(2 * CursorHalfPeriodMs + 1), nullptr) << "the pointer appeared";
  EXPECT_TRUE(presenter.PointerShown());
  presenter.Invalidate();
  EXPECT_NE(presenter.Frame(2 * CursorHalfPeriodMs + 2), nullptr) << "the window lost it";
}

// A window sleeps until what blinks on its screen turns: the cursor every 133 ms, blinking
// characters every 267 ms, nothing on a graphics screen or a text screen where nothing blinks.
TEST_F(HostCoreTest, PresenterTellsWhenItsScreenNextChangesByItself) {
  ScreenPresenter presenter(core);
  const double at = 10;
  presenter.Frame(at);
  EXPECT_DOUBLE_EQ(presenter.MsUntilOwnChange(at), CursorHalfPeriodMs - at) << "the cursor";
  {
    auto lock = machine.video.Lock();
    machine.video.State().cursor_start |= pc::CursorHiddenBit;
  }
  presenter.Frame(at);
  EXPECT_DOUBLE_EQ(presenter.MsUntilOwnChange(at), NothingBlinksLookMs) << "nothing blinks";
  {
    auto lock = machine.video.Lock();
    machine.video.State().Cell(3, 4).attribute |= pc::BlinkAttribute;
  }
  presenter.Frame(at);
  EXPECT_DOUBLE_EQ(presenter.MsUntilOwnChange(at), BlinkHalfPeriodMs - at) << "a blinking letter";
  {
    auto lock = machine.video.Lock();
    machine.video.SetModeLocked(pc::VideoMode::Graphics640x480);
  }
  presenter.Frame(at);
  EXPECT_DOUBLE_EQ(presenter.MsUntilOwnChange(at), NothingBlinksLookMs) << "graphics";
}

TEST_F(HostCoreTest, KeysGoThroughTheKeyboardTable) {
  core.KeyDown({pc::scan::Ctrl, false});
  core.KeyDown({pc::scan::A, false}, pc::CharacterFrom::Text);
  core.KeyUp({pc::scan::A, false});
  core.KeyUp({pc::scan::Ctrl, false});
  core.Text("\xC3\xA4");
  ASSERT_FALSE(machine.keyboard.BufferEmpty());
  EXPECT_EQ(machine.keyboard.PopKeystroke(), (pc::Keystroke{1, pc::scan::A}));
  EXPECT_EQ(machine.keyboard.PopKeystroke(), (pc::Keystroke{0x84, 0}));
  core.CtrlBreak();
  EXPECT_TRUE(machine.keyboard.TakeBreak());
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// A recording holds each input once, as the host gave it (a pad's button, not the key it stands
// for), stamped at the moment the clock says the game sees it; pads are numbered as a script
// numbers them, a number freed by an unplugged pad taken by the next.
TEST_F(HostCoreTest, ARecordingHoldsEachInputOnceAtTheMomentTheGameSeesIt) {
  Recorder recorder(1'000'000'000);
  core.SetRecorder(&recorder);
  core.PadConnected(70);
  core.PadButton(70, pads::Button::A, true);  // Space for Player 1: not recorded as a key
  recorder.At(1'500);
  core.PadDisconnected(70);
  core.PadConnected(90);
  core.KeyDown({0x1E, false}, pc::CharacterFrom::Text);
  core.Text("a");
  recorder.At(2'000'000);
  recorder.Finish(2'500'000, false);
  EXPECT_EQ(recorder.Text(),
            "clock 1000000000\n"
            "wait-us 1500\n"
            "pad 1 connect\n"
            "pad 1 button a down\n"
            "wait-us 1998500\n"
            "pad 1 disconnect\n"
            "pad 1 connect\n"
            "press a text\n"
            "text a\n"
            "wait-us 500000\n");
}

}  // namespace
}  // namespace host
