// The FM chip's fixed tables, as its public documentation describes them.
//
// References:
// - Yamaha YM3812 (OPL2) application manual: frequency multiples, key-scale levels
// - the published readings of the chip's log-sine and exponent ROMs and of its envelope
//   increment pattern
//
// - Log-sine: the first quarter of a sine wave as attenuation in 1/256 of a power of two,
//   LogSine[i] = round(-log2(sin((i + 0.5) * pi / 512)) * 256), i = 0..255.
// - Exponent: Exponent[i] = round((2^(i / 256) - 1) * 1024), the fraction of a power of two;
//   with its implicit 1024 it turns an attenuation back into a level.
// - Frequency multiple: 1/2, 1, 2, .. 10, 10, 12, 12, 15, 15 for register values 0..15,
//   kept doubled so they stay whole.
// - Key-scale level: attenuation in dB at 3 dB per octave for block 7 by the top four bits of
//   the frequency number; each lower block 3 dB less, never below 0.
// - Envelope increments: which of every eight envelope steps count, by the two low bits of
//   the rate.
#pragma once

#include <array>
#include <cstdint>

namespace pc::fm {

inline constexpr int TableSize = 256;

const std::array<uint16_t, TableSize>& LogSine();
const std::array<uint16_t, TableSize>& Exponent();

inline constexpr std::array<uint8_t, 16> DoubledMultiple{1,  2,  4,  6,  8,  10, 12, 14,
                                                         16, 18, 20, 20, 24, 24, 30, 30};

inline constexpr std::array<double, 16> KeyScaleLevelDb{
    0,      9.000,  12.000, 13.875, 15.000, 16.125, 16.875, 17.625,
    18.000, 18.750, 19.125, 19.500, 19.875, 20.250, 20.625, 21.000};
inline constexpr double KeyScaleDbPerBlock = 3.0;

inline constexpr std::array<std::array<uint8_t, 8>, 4> EnvelopeSteps{{
    {0, 1, 0, 1, 0, 1, 0, 1},
    {0, 1, 0, 1, 1, 1, 0, 1},
    {0, 1, 1, 1, 0, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1},
}};

}  // namespace pc::fm
