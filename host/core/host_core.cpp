/*
 * Joins the clock, machine, key entry and pads into one core, runs the game on it and passes input
 * to it. Input is written to the recorder, if one is set, and then handed to the keys, the mouse
 * or the pads. A pad's button becomes key and pointer actions, which Apply sends through the same
 * methods as real keys, with recording held off meanwhile. Pictures and shots are drawn from a
 * snapshot of the video state plus an overlay for pointer and blink.
 */
#include "host/core/host_core.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/cycle/game_cycle.h"
#include "host/core/game_view.h"
#include "host/core/screen_files.h"
#include "host/script/numbers.h"
#include "host/script/script_writer.h"
#include "pc/dos/path_rules.h"
#include "pc/dos/program_exit.h"
#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"

namespace host {

std::string ProgramPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // Drops one trailing separator so that it is not doubled below; a folder that is only the
  // separator becomes empty and gets it back.
  if (!path.empty() && path.back() == pc::PathSeparator) path.pop_back();
  return path + pc::PathSeparator + std::string(name) + pc::ExecutableSuffix;
}

double MsUntilBlinkTurn(double now_ms, bool cursor_blinks, bool text_blinks) {
  auto until_turn = [now_ms](int64_t half_period) {
    // At 140 ms the cursor turns in 133 - 7 = 126 ms and the text in 267 - 140 = 127, so the wait
    // is 126. Exactly on a turn this gives a whole half period, never 0.
    return double(half_period) - std::fmod(now_ms, double(half_period));
  };
  double wait = NothingBlinksLookMs;
  if (cursor_blinks) wait = std::min(wait, until_turn(CursorHalfPeriodMs));
  if (text_blinks) wait = std::min(wait, until_turn(BlinkHalfPeriodMs));
  return wait;
}

TimeOfDayClock::TimeOfDayClock(pc::Clock& clock) : clock_(clock) {
  const char* text = std::getenv(TestTimeOfDayVariable);
  if (!text) return;
  const std::optional<int64_t> seconds = script::WholeNumberIn(text, 0, LatestTimeOfDayS);
  // Without a usable number the time of day runs on, as if the variable were not set.
  if (!seconds) return;
  stopped_ = true;
  stopped_at_us_ = *seconds * 1'000'000;
}

// The members are built in the header's order: the clock before the machine that uses it, and the
// machine before the key entry on its keyboard.
HostCore::HostCore(pc::Clock& clock, pc::ProgramRunner& programs, std::string_view program_dir,
                   bool fm_chip)
    : clock_(clock),
      machine_(clock_, programs, {ProgramPath(program_dir, "Grunzel"), fm_chip}),
      keys_(machine_.keyboard),
      pads_(SetupPointerTargets()) {}

int HostCore::RunGame() {
  pc::InstallMachine(&machine_);
  // The game's globals outlive a run, so a second game in this process must not start from the
  // first one's state.
  game::ResetGameGlobals();
  int code = 0;
  try {
    game::RunGame();
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  } catch (const HostStop& stop) {
    code = stop.code;
    stop_message_ = stop.message;
    stopped_ = true;
  }
  pc::InstallMachine(nullptr);
  return code;
}

void HostCore::Record(std::string line) {
  // Silent during Apply, as replaying the pad's line brings its keys and pointer moves about
  // again.
  if (recorder_ && !applying_pad_) recorder_->Input(std::move(line));
}

void HostCore::KeyDown(pc::KeyPosition key, pc::CharacterFrom from) {
  Record(script::KeyLine(key, true, from == pc::CharacterFrom::Text));
  keys_.KeyDown(key, from);
}

void HostCore::KeyUp(pc::KeyPosition key) {
  Record(script::KeyLine(key, false));
  keys_.KeyUp(key);
}

void HostCore::Text(std::string_view utf8) {
  Record(script::TextLine(utf8));
  keys_.Text(utf8);
}

void HostCore::TextCharacter(uint8_t cp437) {
  // Turned into UTF-8 so that the script holds the same kind of line as for Text.
  Record(script::TextLine(pc::Cp437ToUtf8(std::string(1, static_cast<char>(cp437)))));
  keys_.TextCharacter(cp437);
}

void HostCore::SetLocks(bool caps_lock, bool num_lock) {
  Record(script::LocksLine(caps_lock, num_lock));
  keys_.SetLocks(caps_lock, num_lock);
}

void HostCore::Break() {
  // The argument tells this Break, whose Ctrl has its own key lines, from the whole one in
  // CtrlBreak.
  Record(script::CtrlBreakLine(true));
  keys_.Break();
}

int HostCore::PadConnected(pads::PadId pad) {
  // Tested here as well as in Record, because the argument uses recorder_ before Record is
  // entered.
  if (recorder_ && !applying_pad_) Record(script::PadConnectLine(recorder_->PadNumber(pad, true)));
  return pads_.Connect(pad);
}

void HostCore::PadDisconnected(pads::PadId pad) {
  if (recorder_ && !applying_pad_) {
    Record(script::PadDisconnectLine(recorder_->PadNumber(pad, false, true)));
  }
  std::vector<pads::Action> actions;
  pads_.Disconnect(pad, actions);
  Apply(actions);
}

void HostCore::PadButton(pads::PadId pad, pads::Button button, bool down) {
  if (recorder_ && !applying_pad_)
    Record(script::PadButtonLine(recorder_->PadNumber(pad), button, down));
  std::vector<pads::Action> actions;
  // Read at each change, since a button's meaning depends on the screen. ViewScreen is enough and
  // leaves the race's state, which belongs to the game's thread, unread.
  const ScreenView view = ViewScreen(machine_);
  pads_.ButtonChanged(pad, button, down, {view.graphics_mode, view.quit_prompt}, actions);
  Apply(actions);
}

// A pad's actions enter as the keyboard's keys and the mouse's pointer and buttons do.
void HostCore::Apply(const std::vector<pads::Action>& actions) {
  applying_pad_ = true;
  for (const pads::Action& a : actions) {
    switch (a.kind) {
      case pads::Action::Kind::Key:
        if (a.down) {
          KeyDown({a.scan_code, a.grey});
        } else {
          KeyUp({a.scan_code, a.grey});
        }
        break;
      case pads::Action::Kind::MouseButton:
        Button(a.mouse_button, a.down);
        break;
      case pads::Action::Kind::PointAt:
        PointerToCell(a.column, a.row);
        break;
    }
  }
  applying_pad_ = false;
}

void HostCore::CtrlBreak() {
  Record(script::CtrlBreakLine(false));
  // Goes to keys_ directly, so the script gets one line instead of three. Ctrl must be down when
  // Break arrives.
  keys_.KeyDown({pc::scan::Ctrl, false});
  keys_.Break();
  keys_.KeyUp({pc::scan::Ctrl, false});
}

void HostCore::PointerTo(int x, int y) {
  Record(script::PointerLine(x, y));
  machine_.mouse.MoveTo(x, y);
}

void HostCore::PointerToCell(int column, int row) {
  // Cells count from 1 and pixels from 0: with 8-pixel cells, column 3, row 2 is pixel (16, 8).
  PointerTo(pc::MouseDriver::TextCellPixels * (column - 1),
            pc::MouseDriver::TextCellPixels * (row - 1));
}

void HostCore::PointerToFraction(double fx, double fy) {
  const int height = machine_.mouse.VirtualHeight();
  PointerTo(static_cast<int>(fx * pc::ScreenWidth), static_cast<int>(fy * height));
}

void HostCore::FractionOf(int x, int y, double& fx, double& fy) {
  // The half pixel keeps PointerToFraction's truncation on the same pixel: 104 comes back as about
  // 104.5 and is cut to 104, where a plain 104 could round to just below and give 103.
  fx = (x + 0.5) / pc::ScreenWidth;
  fy = (y + 0.5) / machine_.mouse.VirtualHeight();
}

void HostCore::Button(uint16_t button_bit, bool down) {
  Record(script::ButtonLine(button_bit, down));
  machine_.mouse.SetButton(button_bit, down);
}

pc::ScreenOverlay HostCore::SteadyOverlay() {
  pc::ScreenOverlay overlay;
  int column, row;
  if (machine_.mouse.TextCursorCell(&column, &row)) {
    overlay.mouse_column = column;
    overlay.mouse_row = row;
  }
  return overlay;
}

pc::ScreenOverlay HostCore::OverlayAt(int64_t now_ms) {
  pc::ScreenOverlay overlay = SteadyOverlay();
  // Even half periods are visible: at 133 ms the cursor is hidden while blinking text still shows,
  // until 267.
  overlay.blink_visible = (now_ms / BlinkHalfPeriodMs) % 2 == 0;
  overlay.cursor_visible = (now_ms / CursorHalfPeriodMs) % 2 == 0;
  return overlay;
}

void HostCore::Picture(const pc::ScreenOverlay& overlay, pc::RgbImage& out) {
  pc::VideoState state;
  machine_.video.Snapshot(state);
  pc::RenderScreen(state, overlay, out);
}

bool HostCore::WriteShot(const std::string& dir, const std::string& name, std::string& error) {
  Record("shot " + name);  // a test's shot: its replay takes the same
  // Steady, so that a shot does not depend on the moment it is taken.
  const pc::ScreenOverlay overlay = SteadyOverlay();
  pc::VideoState state;
  machine_.video.Snapshot(state);
  // The qualifier is needed: inside the class the plain name finds this method, not the
  // namespace's function.
  return host::WriteShot(dir, name, state, overlay, error);
}

}  // namespace host
