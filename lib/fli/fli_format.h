// The layout of FLI and FLC animation files: a 128-byte header, then frame chunks, each a list
// of sub-chunks that change the palette or the pixels of the previous frame. All numbers are
// little-endian. After the last frame a file normally holds one more frame, the ring frame,
// which turns the last frame back into the first so that a player can loop without a seek.
#pragma once

#include <cstdint>

namespace fli {

inline constexpr uint16_t FliMagic = 0xAF11;  // speed in 1/70 s
inline constexpr uint16_t FlcMagic = 0xAF12;  // speed in milliseconds
inline constexpr uint16_t FrameMagic = 0xF1FA;
inline constexpr uint16_t FlcPrefixMagic = 0xF100;

inline constexpr int HeaderBytes = 128;
inline constexpr int FrameHeaderBytes = 16;
inline constexpr int ChunkHeaderBytes = 6;

// Header field offsets.
inline constexpr int HeaderSizeAt = 0;
inline constexpr int HeaderMagicAt = 4;
inline constexpr int HeaderFramesAt = 6;
inline constexpr int HeaderWidthAt = 8;
inline constexpr int HeaderHeightAt = 10;
inline constexpr int HeaderDepthAt = 12;
inline constexpr int HeaderSpeedAt = 16;       // u16 in FLI, u32 in FLC
inline constexpr int HeaderFirstFrameAt = 80;  // FLC only: file offset of frame 1

inline constexpr int FliTicksPerSecond = 70;
inline constexpr int BitsPerPixel = 8;
inline constexpr int PaletteEntries = 256;

// Sub-chunk types.
enum class ChunkType : uint16_t {
  Colour256 = 4,     // palette packets, components 0..255
  DeltaFlc = 7,      // line-compressed delta in words (FLC)
  Colour64 = 11,     // palette packets, components 0..63
  DeltaFli = 12,     // line-compressed delta in bytes (FLI)
  Black = 13,        // every pixel colour 0
  ByteRun = 15,      // run-length coded full frame
  Copy = 16,         // uncompressed full frame
  PostageStamp = 18  // a thumbnail, not part of the picture
};

// Opcode words of a DeltaFlc line: the top two bits say what the word is.
inline constexpr uint16_t DeltaFlcOpMask = 0xC000;
inline constexpr uint16_t DeltaFlcPacketCount = 0x0000;
inline constexpr uint16_t DeltaFlcUndefined = 0x4000;
inline constexpr uint16_t DeltaFlcLastByte = 0x8000;
inline constexpr uint16_t DeltaFlcLineSkip = 0xC000;

// What the decoder accepts; larger files are refused before anything is allocated.
inline constexpr int MaxWidth = 1600;
inline constexpr int MaxHeight = 1200;
inline constexpr int MaxFrames = 4000;
inline constexpr uint32_t MaxFileBytes = 64u << 20;

}  // namespace fli
