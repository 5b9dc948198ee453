// Make codes of IBM PC scan code set 1, by key position on a US keyboard. A key's break code
// is its make code + 128; the grey keys (the arrow block, the right Ctrl and Alt, the keypad's
// Enter) send E0h before each make and break code.
#pragma once

#include <cstdint>

namespace pc::scan {

inline constexpr uint8_t BreakBit = 0x80;
inline constexpr uint8_t GreyPrefix = 0xE0;

inline constexpr uint8_t Esc = 0x01;
inline constexpr uint8_t Digit1 = 0x02;  // 1..9 are 02h..0Ah, 0 is 0Bh
inline constexpr uint8_t Digit0 = 0x0B;
inline constexpr uint8_t Minus = 0x0C;
inline constexpr uint8_t Equals = 0x0D;
inline constexpr uint8_t Backspace = 0x0E;
inline constexpr uint8_t Tab = 0x0F;
inline constexpr uint8_t Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16,
                         I = 0x17, O = 0x18, P = 0x19;
inline constexpr uint8_t LeftBracket = 0x1A;
inline constexpr uint8_t RightBracket = 0x1B;
inline constexpr uint8_t Enter = 0x1C;
inline constexpr uint8_t Ctrl = 0x1D;
inline constexpr uint8_t A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24,
                         K = 0x25, L = 0x26;
inline constexpr uint8_t Semicolon = 0x27;
inline constexpr uint8_t Apostrophe = 0x28;
inline constexpr uint8_t Backquote = 0x29;
inline constexpr uint8_t LeftShift = 0x2A;
inline constexpr uint8_t Backslash = 0x2B;
inline constexpr uint8_t Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
inline constexpr uint8_t Comma = 0x33;
inline constexpr uint8_t Period = 0x34;
inline constexpr uint8_t Slash = 0x35;
inline constexpr uint8_t RightShift = 0x36;
inline constexpr uint8_t KeypadStar = 0x37;
inline constexpr uint8_t Alt = 0x38;
inline constexpr uint8_t Space = 0x39;
inline constexpr uint8_t CapsLock = 0x3A;
inline constexpr uint8_t F1 = 0x3B;  // F1..F10 are 3Bh..44h
inline constexpr uint8_t F10 = 0x44;
inline constexpr uint8_t NumLock = 0x45;
inline constexpr uint8_t ScrollLock = 0x46;
inline constexpr uint8_t Keypad7 = 0x47, Keypad8 = 0x48, Keypad9 = 0x49, KeypadMinus = 0x4A,
                         Keypad4 = 0x4B, Keypad5 = 0x4C, Keypad6 = 0x4D, KeypadPlus = 0x4E,
                         Keypad1 = 0x4F, Keypad2 = 0x50, Keypad3 = 0x51, Keypad0 = 0x52,
                         KeypadPeriod = 0x53;
inline constexpr uint8_t F11 = 0x57;
inline constexpr uint8_t F12 = 0x58;
// Grey keys share the keypad's codes behind the E0h prefix.
inline constexpr uint8_t Up = Keypad8, Down = Keypad2, Left = Keypad4, Right = Keypad6;
inline constexpr uint8_t Home = Keypad7, End = Keypad1, PageUp = Keypad9, PageDown = Keypad3;
inline constexpr uint8_t Insert = Keypad0, Delete = KeypadPeriod;

// Set-1 code of a letter 'a'..'z' (or 'A'..'Z'), 0 for anything else.
constexpr uint8_t OfLetter(char letter) {
  constexpr uint8_t Codes[26] = {A, B, C, D, E, F, G, H, I, J, K, L, M,
                                 N, O, P, Q, R, S, T, U, V, W, X, Y, Z};
  if (letter >= 'a' && letter <= 'z') return Codes[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return Codes[letter - 'A'];
  return 0;
}
// Set-1 code of a digit '0'..'9', 0 for anything else.
constexpr uint8_t OfDigit(char digit) {
  if (digit == '0') return Digit0;
  if (digit >= '1' && digit <= '9') return static_cast<uint8_t>(Digit1 + (digit - '1'));
  return 0;
}

}  // namespace pc::scan
