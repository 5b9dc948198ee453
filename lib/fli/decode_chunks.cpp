// Sub-chunk decoders. Every write is checked against the line it lands in before it happens.
#include "lib/fli/decode_chunks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lib/fli/byte_reader.h"
#include "lib/fli/fli_format.h"

namespace fli {
namespace {

constexpr uint8_t SixBitMask = 0x3F;

[[noreturn]] void OutsideFrame(const char* what) {
  throw DecodeError(std::string(what) + " chunk writes outside the frame");
}

// A run of n pixels starting at x must end inside its line.
void CheckSpan(const Image& image, int x, int n, const char* what) {
  if (x + n > image.width) OutsideFrame(what);
}

}  // namespace

void DecodeColour(std::span<const uint8_t> body, bool six_bit, Image& image) {
  const char* what = six_bit ? "64-level colour" : "256-level colour";
  ByteReader in(body, what);
  int packets = in.U16();
  int index = 0;
  for (int p = 0; p < packets; ++p) {
    index += in.U8();
    int count = in.U8();
    if (count == 0) count = PaletteEntries;
    if (index + count > PaletteEntries) {
      throw DecodeError(std::string(what) + " chunk sets colours past entry 255");
    }
    const uint8_t* rgb = in.Take(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i, rgb += 3) {
      Rgb8& c = image.palette[index + i];
      if (six_bit) {
        c = {Widen6To8(rgb[0] & SixBitMask), Widen6To8(rgb[1] & SixBitMask),
             Widen6To8(rgb[2] & SixBitMask)};
      } else {
        c = {rgb[0], rgb[1], rgb[2]};
      }
    }
    index += count;
  }
}

void DecodeDeltaFli(std::span<const uint8_t> body, Image& image) {
  const char* what = "FLI delta";
  ByteReader in(body, what);
  int first = in.U16();
  int lines = in.U16();
  if (first + lines > image.height) OutsideFrame(what);
  for (int y = first; y < first + lines; ++y) {
    uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
    int packets = in.U8();
    int x = 0;
    for (int p = 0; p < packets; ++p) {
      x += in.U8();
      int count = in.S8();
      if (count > 0) {
        CheckSpan(image, x, count, what);
        std::memcpy(row + x, in.Take(count), count);
        x += count;
      } else if (count < 0) {
        count = -count;
        CheckSpan(image, x, count, what);
        std::memset(row + x, in.U8(), count);
        x += count;
      }
    }
  }
}

void DecodeDeltaFlc(std::span<const uint8_t> body, Image& image) {
  const char* what = "FLC delta";
  ByteReader in(body, what);
  int lines = in.U16();
  int y = 0;
  for (int line = 0; line < lines; ++line) {
    // Opcode words up to the packet count: line skips and the odd last pixel of the line.
    int last_byte = -1;
    uint16_t op;
    for (;;) {
      op = in.U16();
      uint16_t kind = op & DeltaFlcOpMask;
      if (kind == DeltaFlcPacketCount) break;
      if (kind == DeltaFlcUndefined) throw DecodeError("FLC delta chunk has an undefined opcode");
      if (kind == DeltaFlcLastByte) {
        last_byte = op & 0xFF;
      } else {
        y += -static_cast<int16_t>(op);
        if (y >= image.height) OutsideFrame(what);
      }
    }
    if (y >= image.height) OutsideFrame(what);
    uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
    int x = 0;
    for (int p = 0; p < op; ++p) {
      x += in.U8();
      int count = in.S8();
      if (count > 0) {
        CheckSpan(image, x, 2 * count, what);
        std::memcpy(row + x, in.Take(2 * count), 2 * count);
        x += 2 * count;
      } else if (count < 0) {
        count = -count;
        CheckSpan(image, x, 2 * count, what);
        uint8_t lo = in.U8(), hi = in.U8();
        for (int i = 0; i < count; ++i, x += 2) {
          row[x] = lo;
          row[x + 1] = hi;
        }
      }
    }
    if (last_byte >= 0) row[image.width - 1] = static_cast<uint8_t>(last_byte);
    ++y;
  }
}

void DecodeByteRun(std::span<const uint8_t> body, Image& image) {
  const char* what = "byte-run";
  ByteReader in(body, what);
  uint8_t* row = image.pixels.data();
  for (int y = 0; y < image.height; ++y, row += image.width) {
    in.U8();  // the packet count: too small a field for wide frames, so the width decides
    int x = 0;
    while (x < image.width) {
      int count = in.S8();
      if (count > 0) {
        CheckSpan(image, x, count, what);
        std::memset(row + x, in.U8(), count);
        x += count;
      } else if (count < 0) {
        count = -count;
        CheckSpan(image, x, count, what);
        std::memcpy(row + x, in.Take(count), count);
        x += count;
      }
    }
  }
}

void DecodeCopy(std::span<const uint8_t> body, Image& image) {
  ByteReader in(body, "uncompressed frame");
  std::memcpy(image.pixels.data(), in.Take(image.pixels.size()), image.pixels.size());
}

void DecodeBlack(Image& image) {
  std::fill(image.pixels.begin(), image.pixels.end(), 0);
}

}  // namespace fli
