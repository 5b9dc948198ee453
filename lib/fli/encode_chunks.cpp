// Sub-chunk encoders. They only need to be correct and reasonably small; the intro is coded once
// at build time.
#include "lib/fli/encode_chunks.h"

#include <algorithm>
#include <cstring>

#include "lib/fli/fli_format.h"

namespace fli {
namespace {

constexpr int MaxRepeat = 127;    // longest run a positive count repeats (byte run)
constexpr int MaxLiteral = 127;   // longest literal a positive count copies (delta)
constexpr int MaxNegative = 128;  // longest run or literal a negative count codes
constexpr int MaxSkip = 255;
constexpr int MaxLinePackets = 255;
constexpr int MinRunWorthPacket = 3;  // shorter runs cost less as part of a literal

int RunLength(const uint8_t* p, int n) {
  int r = 1;
  while (r < n && p[r] == p[0]) ++r;
  return r;
}

}  // namespace

Bytes EncodeColour64(const Palette6* before, const Palette6& now) {
  Bytes body;
  PutU16(body, 0);  // packet count, filled in below
  int packets = 0;
  int index = 0;  // the decoder's colour index after the last packet
  int i = 0;
  while (i < PaletteEntries) {
    if (before && (*before)[i] == now[i]) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < PaletteEntries && (!before || !((*before)[end] == now[end]))) ++end;
    body.push_back(static_cast<uint8_t>(i - index));
    body.push_back(static_cast<uint8_t>((end - i) & 0xFF));  // 256 is written as 0
    for (int c = i; c < end; ++c) {
      body.push_back(now[c].r);
      body.push_back(now[c].g);
      body.push_back(now[c].b);
    }
    ++packets;
    index = end;
    i = end;
  }
  if (packets == 0) return {};
  body[0] = static_cast<uint8_t>(packets);
  body[1] = static_cast<uint8_t>(packets >> 8);
  return body;
}

Bytes EncodeByteRun(std::span<const uint8_t> pixels, int width, int height) {
  Bytes body;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
    size_t count_at = body.size();
    body.push_back(0);
    int packets = 0;
    int x = 0;
    while (x < width) {
      int run = RunLength(row + x, width - x);
      if (run >= MinRunWorthPacket || run == width - x) {
        run = std::min(run, MaxRepeat);
        body.push_back(static_cast<uint8_t>(run));
        body.push_back(row[x]);
        x += run;
      } else {
        int end = x;
        while (end < width && end - x < MaxNegative &&
               RunLength(row + end, width - end) < MinRunWorthPacket) {
          ++end;
        }
        if (end == x) end = x + 1;
        int n = end - x;
        body.push_back(static_cast<uint8_t>(-n));
        body.insert(body.end(), row + x, row + end);
        x = end;
      }
      ++packets;
    }
    body[count_at] = static_cast<uint8_t>(std::min(packets, MaxLinePackets));
  }
  return body;
}

Bytes EncodeDeltaFli(std::span<const uint8_t> before, std::span<const uint8_t> now, int width,
                     int height) {
  auto row_changed = [&](int y) {
    size_t at = static_cast<size_t>(y) * width;
    return std::memcmp(before.data() + at, now.data() + at, width) != 0;
  };
  int first = 0;
  while (first < height && !row_changed(first)) ++first;
  int last = height - 1;
  while (last > first && !row_changed(last)) --last;
  if (first >= height) return {};

  Bytes body;
  PutU16(body, first);
  PutU16(body, last - first + 1);
  for (int y = first; y <= last; ++y) {
    const uint8_t* old_row = before.data() + static_cast<size_t>(y) * width;
    const uint8_t* row = now.data() + static_cast<size_t>(y) * width;
    size_t count_at = body.size();
    body.push_back(0);
    int packets = 0;
    int x = 0;
    for (;;) {
      int s = x;
      while (s < width && old_row[s] == row[s]) ++s;
      if (s == width) break;
      // A skip longer than a byte holds goes as a skip and one unchanged pixel copied.
      while (s - x > MaxSkip) {
        body.push_back(MaxSkip);
        body.push_back(1);
        body.push_back(row[x + MaxSkip]);
        x += MaxSkip + 1;
        ++packets;
      }
      body.push_back(static_cast<uint8_t>(s - x));
      x = s;
      int run = RunLength(row + x, width - x);
      if (run >= MinRunWorthPacket) {
        run = std::min(run, MaxNegative);
        body.push_back(static_cast<uint8_t>(-run));
        body.push_back(row[x]);
        x += run;
      } else {
        // A literal runs on over changed pixels and over gaps of one unchanged pixel (as cheap
        // as a new packet), and stops before a run that is worth its own packet.
        int end = x + 1;
        while (end < width && end - x < MaxLiteral) {
          bool changed = old_row[end] != row[end];
          bool gap = !changed && end + 1 < width && old_row[end + 1] != row[end + 1];
          if (!changed && !gap) break;
          if (RunLength(row + end, width - end) >= MinRunWorthPacket) break;
          ++end;
        }
        body.push_back(static_cast<uint8_t>(end - x));
        body.insert(body.end(), row + x, row + end);
        x = end;
      }
      ++packets;
    }
    if (packets > MaxLinePackets) return {};
    body[count_at] = static_cast<uint8_t>(packets);
  }
  return body;
}

}  // namespace fli
