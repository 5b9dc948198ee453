// The 16 colours of the EGA/VGA palette by name, as palette indices, the same in text and
// graphics mode. Text backgrounds take 0..7 only.
//
// References:
// - IBM VGA Technical Reference: the default palette of the 16-colour modes
#pragma once

#include <cstdint>

namespace pc::colour {

inline constexpr uint8_t Black = 0;
inline constexpr uint8_t Blue = 1;
inline constexpr uint8_t Green = 2;
inline constexpr uint8_t Cyan = 3;
inline constexpr uint8_t Red = 4;
inline constexpr uint8_t Magenta = 5;
inline constexpr uint8_t Brown = 6;
inline constexpr uint8_t LightGrey = 7;
inline constexpr uint8_t DarkGrey = 8;
inline constexpr uint8_t LightBlue = 9;
inline constexpr uint8_t LightGreen = 10;
inline constexpr uint8_t LightCyan = 11;
inline constexpr uint8_t LightRed = 12;
inline constexpr uint8_t LightMagenta = 13;
inline constexpr uint8_t Yellow = 14;
inline constexpr uint8_t White = 15;

// A text cell's attribute byte: the foreground 0..15 in the low nibble, the background 0..7 in
// bits 4..6 (bit 7, blink, is the caller's).
constexpr uint8_t TextAttribute(uint8_t foreground, uint8_t background = Black) {
  return static_cast<uint8_t>((background & 7) << 4 | (foreground & 0x0F));
}

}  // namespace pc::colour
