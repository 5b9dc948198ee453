// Keyboard, pauses and the text cursor: thin steps over the console's key buffer, the keyboard
// controller's port 60h, the BIOS cursor service and the console's delay.
#pragma once

#include <cstdint>

#include "pc/keyboard/scan_codes.h"

namespace game {

// Scan codes (set-1 make codes) that the game compares: the keys' own codes, as the keyboard
// sends them.
inline constexpr uint8_t EscScanCode = pc::scan::Esc;
inline constexpr uint8_t YScanCode = pc::scan::Y;
inline constexpr uint8_t NScanCode = pc::scan::N;
inline constexpr uint8_t SpaceScanCode = pc::scan::Space;
inline constexpr uint8_t EnterScanCode = pc::scan::Enter;
inline constexpr uint8_t HScanCode = pc::scan::H;
inline constexpr uint8_t CScanCode = pc::scan::C;
inline constexpr uint8_t UpScanCode = pc::scan::Up;
inline constexpr uint8_t DownScanCode = pc::scan::Down;

// How long a tap (a script's, a test's) holds its key: the game looks at port 60h between its
// pauses, and a press and release between two looks would be missed on a busy machine.
inline constexpr int64_t TapHoldMs = 30;

// Waits n DelayUnits.
void Pause(uint16_t n);
// Discards every pending keystroke of the console's key buffer.
void FlushKeys();
// Discards pending keys, then waits until a key is pending and leaves it unread.
void WaitKey();
// The last byte the keyboard controller delivered at port 60h.
uint8_t ReadScanCode();
void HideTextCursor();
void ShowTextCursor();

}  // namespace game
