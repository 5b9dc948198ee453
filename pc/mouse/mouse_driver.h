// A mouse driver of the int 33h kind, functions 1 (show cursor), 2 (hide cursor) and 3
// (position and buttons).
//
// References:
// - the mouse driver's interrupt 33h interface description: functions 1, 2 and 3, the
//   virtual screen of each video mode and the default text cursor masks
//
// Facts kept:
// - Positions are driver pixels. In the 80x25 text mode the driver works on a virtual screen
//   of 640x200, 8 pixels to a column and to a row, and reports only multiples of 8: the pointer
//   over the cell at column c, row r (from 1) reads x = 8(c-1), y = 8(r-1). In the 640x480
//   graphics mode it works on 640x480, one driver pixel to a screen pixel.
// - The button word has bit 0 for the left, bit 1 for the right and bit 2 for the middle
//   button, each set while the button is held.
// - The cursor has a show counter, -1 (hidden) after the driver is loaded. Function 2 lowers
//   it, function 1 raises it but never above 0; the cursor is shown while the counter is 0.
// - In text mode the cursor is the cell under the pointer with its attribute inverted by the
//   usual default masks (CursorAttribute): the three foreground and the three background
//   colour bits flip, the intensity and blink bits go off, the character stays.
//
// For hosts: the driver never writes into video memory. A host that draws the text screen
// asks TextCursorCell and draws that one cell with CursorAttribute (pc/video/screen_render
// does, through ScreenOverlay), so the text the program writes under the pointer stays
// exactly as written and nothing has to be restored when the pointer moves or the cursor is
// hidden. Text dumps of video memory therefore never show the cursor. The game never shows the
// cursor in graphics mode; if a program did, it would not be drawn. The host maps the pointer's
// place in its window to driver pixels of the current mode (x over 0..VirtualWidth-1, y over
// 0..VirtualHeight()-1) and calls MoveTo; buttons go to SetButton.
//
// A button pressed stays down in the status until the program has seen it
// (pc/press/press_keeper.h): a click quicker than the program's looks counts all the same.
// Later button events wait behind it in order; the pointer moves at once. Functions 1 and 2
// (the program turns to another screen) let everything held go on.
//
// Thread safety: every member may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "pc/press/press_keeper.h"
#include "pc/video/video_memory.h"

namespace pc {

inline constexpr uint16_t LeftButton = 1, RightButton = 2, MiddleButton = 4;

struct MouseStatus {
  uint16_t buttons = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

class MouseDriver {
 public:
  static constexpr int VirtualWidth = ScreenWidth;
  static constexpr int TextVirtualHeight = 200;
  static constexpr int TextCellPixels = 8;
  // The attribute halves of the text cursor's screen mask (77FFh, ANDed) and cursor mask
  // (7700h, XORed): the colour bits flip, intensity and blink go off.
  static constexpr uint8_t TextCursorScreenMask = 0x77;
  static constexpr uint8_t TextCursorCursorMask = 0x77;

  explicit MouseDriver(VideoMemory& video) : video_(video) {}

  // From the host: the pointer's place in driver pixels of the current mode (clamped to the
  // virtual screen), and the buttons (LeftButton, RightButton, MiddleButton).
  void MoveTo(int x, int y);
  void SetButton(uint16_t button, bool down);
  // From the machine's clock: a wait of the program begins.
  void ProgramWaits(GameWait wait);
  // For hosts: told of each of the program's status calls (function 3), which must not call
  // the driver back.
  void WatchLooks(std::function<void()> on_look);
  // Height of the current mode's virtual screen: 200 in text mode, 480 in graphics mode.
  int VirtualHeight();

  // Driver functions 1, 2 and 3. `news` tells whether the pointer or a button changed since
  // the previous status call, so that polling loops can yield while nothing happens.
  void ShowCursor();
  void HideCursor();
  MouseStatus Status(bool* news = nullptr);

  // For hosts' tests: the button word as function 3 would give it, without a driver call.
  uint16_t ButtonsShown();

  bool CursorShown();
  // For hosts: the text cell (column 0..79, row 0..24) under the cursor while it is shown in
  // text mode; false when nothing is to be drawn.
  bool TextCursorCell(int* column, int* row);
  // For hosts: how a cell's attribute shows under the cursor.
  static constexpr uint8_t CursorAttribute(uint8_t attribute) {
    return static_cast<uint8_t>((attribute & TextCursorScreenMask) ^ TextCursorCursorMask);
  }

  int DriverCalls();  // every call of a driver function counts, for tests

 private:
  // The stored pointer as the driver reports it in `mode`.
  MouseStatus FitLocked(VideoMode mode) const;

  struct ButtonEvent {
    uint16_t button = 0;
    bool down = false;
  };
  // Puts a button event into effect; true when a button went down.
  bool PressLocked(const ButtonEvent& event);

  std::mutex mutex_;
  VideoMemory& video_;
  MouseStatus status_;
  PressKeeper<ButtonEvent> presses_{[this](const ButtonEvent& e) { return PressLocked(e); }};
  int show_counter_ = -1;
  bool news_ = false;
  int calls_ = 0;
};

}  // namespace pc
