// The host core: what every host does the same way, so that one script gives the same screens
// in every host. It puts the machine together, runs the game on the calling thread and returns
// its exit code; takes the host's keys (by position), text, pointer and buttons; and draws the
// screen as the player sees it, pointer and cursors included, for the window, shots and
// screenshots alike. A host adds only its event loop, its clock and its output files. Nothing
// here starts a thread or knows a window, so a single-threaded host (a browser page whose clock
// yields to the page while the game waits) uses it as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/pad_players.h"
#include "host/core/recorder.h"
#include "host/script/script.h"
#include "pc/keyboard/key_entry.h"
#include "pc/machine/machine.h"
#include "pc/video/screen_render.h"

namespace host {

// Thrown through the game by a host that ends it from outside: the window was closed, a
// script ended or a limit passed. `message` is for standard error when it is not empty.
struct HostStop {
  int code = 0;
  std::string message;
};

// The text mode's blink: blinking characters and the hardware cursor alternate at these half
// periods.
inline constexpr int64_t BlinkHalfPeriodMs = 267;
inline constexpr int64_t CursorHalfPeriodMs = 133;
// How long after wall time `now_ms` the blink of what blinks on a text screen next turns (the
// hardware cursor, blinking characters): while the game draws nothing, a window need not look
// again before then. When nothing blinks, NothingBlinksLookMs: nothing changes by itself then,
// and a look a second costs nothing.
inline constexpr double NothingBlinksLookMs = 1000;
double MsUntilBlinkTurn(double now_ms, bool cursor_blinks, bool text_blinks);

// The file of program `name` (such as "Grunzel" or "aaplay") in `folder`, with the host
// system's executable suffix and path separator.
std::string ProgramPath(std::string_view folder, std::string_view name);

// Tests only: with GRUNZEL_TEST_TIME_OF_DAY=T in the environment the machine's time of day
// stands still at T seconds since 1970, so that the race, which seeds its random track from
// the time of day, draws the same track in every host whatever their clocks.
inline constexpr const char* TestTimeOfDayVariable = "GRUNZEL_TEST_TIME_OF_DAY";
// The latest time of day (seconds since 1970) a host's clock may start at or stand still at:
// 9999-12-31 23:59:59, far from overflowing in microseconds.
inline constexpr int64_t LatestTimeOfDayS = script::LatestTimeOfDayS;

// The host's clock, with the time of day stopped where a test asks for it.
class TimeOfDayClock final : public pc::Clock {
 public:
  explicit TimeOfDayClock(pc::Clock& clock);
  int64_t NowUs() const override { return clock_.NowUs(); }
  int64_t WallTimeUs() const override { return stopped_ ? stopped_at_us_ : clock_.WallTimeUs(); }
  void Delay(int64_t us) override { clock_.Delay(us); }
  void Yield() override { clock_.Yield(); }
  void WaitForInput() override { clock_.WaitForInput(); }

 private:
  pc::Clock& clock_;
  bool stopped_ = false;
  int64_t stopped_at_us_ = 0;
};

class HostCore {
 public:
  // `program_dir` is the folder the game believes it was started from.
  HostCore(pc::Clock& clock, pc::ProgramRunner& programs, std::string_view program_dir,
           bool fm_chip = true);

  pc::Machine& Machine() { return machine_; }
  // From now on every input is also written down as a script (host/core/recorder.h); the host's
  // clock stamps it.
  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }

  // Runs the game until it ends (its exit code) or a HostStop ends it (the stop's code, its
  // message kept for StopMessage).
  int RunGame();
  const std::string& StopMessage() const { return stop_message_; }
  // Whether a HostStop ended the game rather than the game itself.
  bool Stopped() const { return stopped_; }

  // --- input (see pc/keyboard/key_entry.h for keys and text) ---
  void KeyDown(pc::KeyPosition key, pc::CharacterFrom from = pc::CharacterFrom::Table);
  void KeyUp(pc::KeyPosition key);
  void Text(std::string_view utf8);
  void TextCharacter(uint8_t cp437);
  void SetLocks(bool caps_lock, bool num_lock);
  // Ctrl+Break while Ctrl is held.
  void Break();
  // Ctrl pressed, Break, Ctrl released: a whole Ctrl+Break from a script.
  void CtrlBreak();
  // The pointer: in driver pixels; over text cell (column, row), both from 1; or at fractions
  // 0..1 of the picture's width and height (a window's pointer).
  void PointerTo(int x, int y);
  void PointerToCell(int column, int row);
  void PointerToFraction(double fx, double fy);
  // The driver pixel's middle as fractions of the picture: the way back of PointerToFraction.
  void FractionOf(int x, int y, double& fx, double& fy);
  void Button(uint16_t button_bit, bool down);

  // --- gamepads (host/core/pad_players.h: the player a pad plays for, what its buttons do) ---
  // The player (1 or 2) a pad just connected plays for, 0 when both have one.
  int PadConnected(pads::PadId pad);
  // Releases what the pad held.
  void PadDisconnected(pads::PadId pad);
  void PadButton(pads::PadId pad, pads::Button button, bool down);

  // --- the screen as the player sees it ---
  // At wall time `now_ms`: the blink phases of that moment, and the mouse pointer.
  pc::ScreenOverlay OverlayAt(int64_t now_ms);
  // For shots and screenshots: blinking characters and the cursor in their visible phase.
  pc::ScreenOverlay SteadyOverlay();
  void Picture(const pc::ScreenOverlay& overlay, pc::RgbImage& out);
  // Writes DIR/NAME.png as the player sees it, and NAME.txt or NAME.pix; false, with one line
  // in `error` naming the file, when a file could not be written whole.
  bool WriteShot(const std::string& dir, const std::string& name, std::string& error);

 private:
  TimeOfDayClock clock_;
  pc::Machine machine_;
  pc::KeyEntry keys_;
  pads::PadPlayers pads_;
  std::string stop_message_;
  bool stopped_ = false;
  Recorder* recorder_ = nullptr;
  bool applying_pad_ = false;  // a pad's actions: the pad's own input is what is recorded

  void Record(std::string line);

  void Apply(const std::vector<pads::Action>& actions);
};

}  // namespace host
