// Fuzzes the number parser of the numeric input with arbitrary bytes. Beyond the
// sanitizers it checks what must hold for any line: a refused long line, finite values,
// blanks and a leading minus that change nothing else, and &H/&O against plain integers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "runtime/number_parser.h"

namespace {

using runtime::MaxNumberLine;
using runtime::ParsedNumber;
using runtime::parseNumber;
using Status = ParsedNumber::Status;

[[noreturn]] void fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "number parser: %s for \"%.*s\"\n", what, static_cast<int>(line.size()),
               line.data());
  std::abort();
}

bool same(const ParsedNumber& a, const ParsedNumber& b) {
  if (a.status != b.status) return false;
  return a.status != Status::Number || std::memcmp(&a.value, &b.value, sizeof(float)) == 0;
}

// The integer of an &H or &O line of at most 64 bits, then a suffix and blanks; false when
// the line is not of that shape. Integer-to-float conversion rounds correctly, so this is
// the value the parser must give.
bool radixValue(std::string_view s, float& value) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (s.size() - i < 3 || s[i] != '&') return false;
  const char kind = s[i + 1];
  const unsigned base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
  if (base == 0) return false;
  i += 2;
  uint64_t n = 0;
  int digits = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    unsigned d = 99;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    if (d >= base) break;
    if (n > (UINT64_MAX - d) / base) return false;  // beyond 64 bits: no plain oracle
    n = n * base + d;
    ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == '!' || s[i] == '#' || s[i] == '%' || s[i] == '&')) ++i;
  for (; i < s.size(); ++i) {
    if (s[i] != ' ') return false;
  }
  value = static_cast<float>(n);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const ParsedNumber parsed = parseNumber(line);

  if (size > MaxNumberLine && parsed.status != Status::NotANumber)
    fail("a line past the limit was read", line);
  if (parsed.status == Status::Number && !std::isfinite(parsed.value))
    fail("a value that is not finite", line);

  float expected = 0.0f;
  if (size <= MaxNumberLine && radixValue(line, expected) &&
      (parsed.status != Status::Number ||
       std::memcmp(&parsed.value, &expected, sizeof(float)) != 0)) {
    fail("a radix value that differs from the integer", line);
  }

  if (size + 2 > MaxNumberLine) return 0;
  char buffer[MaxNumberLine + 1];

  // Blanks before and after the number change nothing.
  buffer[0] = ' ';
  std::memcpy(buffer + 1, data, size);
  buffer[size + 1] = ' ';
  if (!same(parseNumber(std::string_view(buffer, size + 2)), parsed))
    fail("blanks changed the result", line);

  // A minus before an unsigned decimal number negates it and keeps overflow and refusal.
  if (size > 0 && ((line[0] >= '0' && line[0] <= '9') || line[0] == '.')) {
    buffer[0] = '-';
    std::memcpy(buffer + 1, data, size);
    const ParsedNumber negated = parseNumber(std::string_view(buffer, size + 1));
    ParsedNumber want = parsed;
    want.value = -parsed.value;
    if (!same(negated, want)) fail("a minus did more than negate", line);
  }
  return 0;
}
