#include "pc/fonts/cp437.h"

namespace pc {

namespace {
// 00h..1Fh show the PC's graphic symbols, 7Fh the house, 80h..FFh letters, box drawing and
// mathematics.
constexpr char16_t Low[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                              0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                              0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                              0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
constexpr char16_t House = 0x2302;
}  // namespace

char32_t Cp437ToUnicode(uint8_t c) {
  if (c < 0x20) return Low[c];
  if (c < 0x7F) return c;
  if (c == 0x7F) return House;
  return High[c - 0x80];
}

int UnicodeToCp437(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int>(code_point);
  for (int c = 1; c < 256; ++c) {
    if (c >= 0x20 && c < 0x7F) continue;
    if (Cp437ToUnicode(static_cast<uint8_t>(c)) == code_point) return c;
  }
  return -1;
}

namespace {
constexpr char32_t Replacement = 0xFFFD;
constexpr uint8_t ContinuationMask = 0xC0, ContinuationBits = 0x80;

// The shortest form's rules: how many bytes follow a lead byte (-1: no character starts with
// it) and the range the first of them must lie in, which refuses overlong forms, surrogates
// and code points past U+10FFFF.
struct Lead {
  int extra;
  uint8_t low, high;
};
Lead LeadOf(uint8_t b) {
  if (b < 0x80) return {0, 0, 0};
  if (b < 0xC2) return {-1, 0, 0};  // a continuation byte, or an overlong lead
  if (b < 0xE0) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b < 0xF0) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b < 0xF4) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {-1, 0, 0};
}
}  // namespace

char32_t NextUtf8(std::string_view text, size_t& i) {
  const auto b = static_cast<uint8_t>(text[i]);
  const Lead lead = LeadOf(b);
  ++i;
  if (lead.extra == 0) return b;
  if (lead.extra < 0) return Replacement;
  char32_t cp = b & (0x3F >> lead.extra);
  for (int k = 0; k < lead.extra; ++k) {
    // A byte that cannot continue the character is left for the next one.
    if (i >= text.size()) return Replacement;
    const auto c = static_cast<uint8_t>(text[i]);
    const bool fits =
        k == 0 ? c >= lead.low && c <= lead.high : (c & ContinuationMask) == ContinuationBits;
    if (!fits) return Replacement;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view Mark = "\xEF\xBB\xBF";
  return text.substr(0, Mark.size()) == Mark ? text.substr(Mark.size()) : text;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string ConsoleTextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      out += c;
    } else {
      AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
    }
  }
  return out;
}

}  // namespace pc
