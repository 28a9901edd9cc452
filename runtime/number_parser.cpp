// Parsing of a typed number: the grammar of the numeric input, rounded once to float.
#include "runtime/number_parser.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace runtime {
namespace {

using Status = ParsedNumber::Status;

constexpr ParsedNumber refused() { return {Status::NotANumber, 0.0f}; }

// Room for the longest line (255) rewritten with a prefix, an exponent marker and a NUL.
using Text = std::array<char, 272>;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

bool onlyBlanksFrom(std::string_view s, size_t i) {
  if (i < s.size() && (s[i] == '!' || s[i] == '#' || s[i] == '%' || s[i] == '&')) ++i;
  for (; i < s.size(); ++i) {
    if (s[i] != ' ') return false;
  }
  return true;
}

// strtof rounds the decimal or hexadecimal text correctly (C locale: the program sets none).
ParsedNumber convert(const Text& text) {
  const float value = std::strtof(text.data(), nullptr);
  if (std::isinf(value)) return {Status::Overflow, 0.0f};
  return {Status::Number, value};
}

ParsedNumber parseRadix(std::string_view s, size_t i) {
  int bitsPerDigit = 0;
  if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) bitsPerDigit = 4;
  if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) bitsPerDigit = 3;
  if (bitsPerDigit == 0) return refused();
  const size_t first = ++i;
  while (i < s.size() && digitValue(s[i]) < (1 << bitsPerDigit)) ++i;
  const size_t end = i;
  if (end == first || !onlyBlanksFrom(s, end)) return refused();

  // Regroup the digits into hexadecimal so strtof rounds the integer once: "0x...p0".
  Text text{};
  size_t out = 0;
  text[out++] = '0';
  text[out++] = 'x';
  const size_t bits = (end - first) * static_cast<size_t>(bitsPerDigit);
  unsigned nibble = 0;
  size_t nibbleBits = (4 - bits % 4) % 4;  // leading zero bits that pad the first nibble
  for (size_t d = first; d < end; ++d) {
    const int v = digitValue(s[d]);
    for (int b = bitsPerDigit - 1; b >= 0; --b) {
      nibble = (nibble << 1) | ((static_cast<unsigned>(v) >> b) & 1u);
      if (++nibbleBits == 4) {
        text[out++] = "0123456789abcdef"[nibble];
        nibble = 0;
        nibbleBits = 0;
      }
    }
  }
  text[out++] = 'p';
  text[out++] = '0';
  text[out] = '\0';
  return convert(text);
}

}  // namespace

ParsedNumber parseNumber(std::string_view s) {
  if (s.size() > MaxNumberLine) return refused();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) return {Status::Number, 0.0f};
  if (s[i] == '&') return parseRadix(s, i + 1);

  Text text{};
  size_t out = 0;
  if (s[i] == '+' || s[i] == '-') text[out++] = s[i++];
  int digits = 0;
  while (i < s.size() && isDigit(s[i])) text[out++] = s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    text[out++] = s[i++];
    while (i < s.size() && isDigit(s[i])) text[out++] = s[i++], ++digits;
  }
  if (digits == 0) return refused();
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    text[out++] = 'e';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text[out++] = s[i++];
    const size_t first = i;
    while (i < s.size() && isDigit(s[i])) text[out++] = s[i++];
    if (i == first) return refused();
  }
  if (!onlyBlanksFrom(s, i)) return refused();
  text[out] = '\0';
  return convert(text);
}

}  // namespace runtime
