// Reads the number out of a typed input line, as the numeric input accepts it.
#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

struct ParsedNumber {
  enum class Status { Number, NotANumber, Overflow };
  Status status = Status::NotANumber;
  float value = 0.0f;  // meaningful only for Number
};

// Longest line the numeric input reads; longer text is refused.
inline constexpr size_t MaxNumberLine = 255;

// Accepted, after leading blanks and followed only by blanks:
//   decimal: optional + or -, digits with at most one point (at least one digit in all),
//            optional exponent E or D (either case) with optional sign and at least one digit;
//   &H hexadecimal or &O octal digits (either case, at least one digit, no sign, unsigned);
//   then optionally one type suffix ! # % & (it does not change the value).
// The value is correctly rounded from the text to single precision (never via double).
// An empty or all-blank line is the number 0. A value beyond single precision is Overflow;
// one below its smallest step goes to 0 (or the nearest tiny value), not refused.
// Refused (NotANumber): ".", "-", "+", "1e", "1e+", "&", "&H", "&HG", "1 2", "1,2", "12x",
// a sign before &H, two signs or points, NUL and any other character (also bytes above 127).
ParsedNumber parseNumber(std::string_view line);

}  // namespace runtime
