// Code page 852, the character set of every text the program shows: the table of its
// 256 characters and the conversion of UTF-8 source literals into its bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace runtime {

// Unicode code point of each code page 852 byte; 0x01-0x1F and 0x7F are the classic
// graphics characters of the control range, 0x00 a blank.
extern const std::array<char32_t, 256> Cp852ToUnicode;

// Code page 852 byte of a code point, or -1 when the code page has none.
int unicodeToCp852(char32_t codePoint);

// Converts UTF-8 text (such as a source literal) to code page 852. Characters without a
// code page 852 byte and malformed sequences become '?'. Meant for start-up, not the loop.
std::string toCp852(std::string_view utf8);

}  // namespace runtime
