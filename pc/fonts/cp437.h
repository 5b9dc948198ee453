// Code page 437, the character set of the PC's text mode and of its fonts: the Unicode code
// point each of the 256 characters shows, and the way back.
//
// References:
// - IBM's chart of code page 437 (the glyphs of all 256 codes, control codes included)
// - the Unicode Consortium's mapping table for code page 437
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// The code point character `c` shows as (0 shows as a blank).
char32_t Cp437ToUnicode(uint8_t c);
// The character of code page 437 that shows `code_point`, or -1 when there is none.
int UnicodeToCp437(char32_t code_point);
// Code page 437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// What a program wrote to the console, as UTF-8 text with plain line ends: carriage returns
// dropped, line feeds kept, every other byte a character of code page 437.
std::string ConsoleTextToUtf8(std::string_view text);
// Decodes the UTF-8 character at text[i] and moves i past it; a sequence cut off by the end of
// the text gives U+FFFD and moves on by one byte.
char32_t NextUtf8(std::string_view text, size_t& i);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace pc
