// The grammar of the numeric input and its rounding to single precision: one table of
// lines and what each gives, from the plain forms to the edges of rounding, overflow,
// exponents far outside float, long digit strings and the 255-character limit.
#include "runtime/number_parser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "tests/support/printable.h"

namespace runtime {
namespace {

using Status = ParsedNumber::Status;

struct Line {
  std::string text;
  Status status;
  float value = 0.0f;  // compared only for Number, sign of a zero included
};

void PrintTo(const Line& line, std::ostream* os) {
  *os << '"' << support::printable(line.text) << '"';
}

Line N(std::string text, float value) { return {std::move(text), Status::Number, value}; }
Line Bad(std::string text) { return {std::move(text), Status::NotANumber}; }
Line Over(std::string text) { return {std::move(text), Status::Overflow}; }

class NumberLines : public testing::TestWithParam<Line> {};

TEST_P(NumberLines, GiveTheirResult) {
  const Line& line = GetParam();
  const ParsedNumber parsed = parseNumber(line.text);
  ASSERT_EQ(parsed.status, line.status);
  if (line.status == Status::Number) {
    EXPECT_EQ(parsed.value, line.value);
    EXPECT_EQ(std::signbit(parsed.value), std::signbit(line.value));
  }
}

const std::string Zeros240(240, '0');

INSTANTIATE_TEST_SUITE_P(
    Table, NumberLines,
    testing::Values(
        // The plain forms: blanks around, signs, points, exponents E and D, &H and &O,
        // the suffixes ! # % &.
        N("", 0.0f), N("    ", 0.0f), N("7", 7.0f), N(" 7 ", 7.0f), N("-5", -5.0f), N("+3", 3.0f),
        N("1.5", 1.5f), N(".5", 0.5f), N("-.25", -0.25f), N("5.", 5.0f), N("1E3", 1000.0f),
        N("1e3", 1000.0f), N("1D3", 1000.0f), N("2.5d-1", 0.25f), N("1e+2", 100.0f),
        N("&H10", 16.0f), N("&h1f", 31.0f), N("&O17", 15.0f), N("&o7  ", 7.0f),
        N("&HFFFF", 65535.0f), N("12!", 12.0f), N("12#", 12.0f), N("12%", 12.0f), N("12& ", 12.0f),
        N("&H10&", 16.0f),
        // Rounds up to the limit the prompt refuses.
        N("99.999999", 100.0f), N("0.1", 0.1f), N("0.001", 0.001f),
        // Just above the halfway point between 1 and the next float: via double it would
        // round twice and land on 1.
        N("1.0000000596046448", 1.00000011920928955f), N("3.4028235e38", FLT_MAX), N("1e-50", 0.0f),
        N("0e999", 0.0f), N(std::string(200, '0') + "1", 1.0f),
        N("&H" + std::string(31, 'F'), 0x1p124f), N("&O" + std::string(40, '7'), 0x1p120f),
        // Not a number.
        Bad("abc"), Bad("12x"), Bad("1,2"), Bad("."), Bad("-"), Bad("+"), Bad("1e"), Bad("1e+"),
        Bad("&"), Bad("&H"), Bad("&HG"), Bad("&O8"), Bad("1 2"), Bad("- 5"), Bad("--5"),
        Bad("1..2"), Bad("1.2.3"), Bad("-&H10"), Bad("12%%"), Bad("12%x"), Bad("1e5e5"),
        Bad("&H10.5"), Bad(std::string("\0", 1)), Bad(std::string("7\0", 2)), Bad("\x82"),
        Bad("7\xa0"), Bad(std::string(256, '1')),  // longer than a line
        // Too large for single precision.
        Over("1e400"), Over("3.5e38"), Over("-1e39"), Over("1" + std::string(100, '0')),
        Over("&H" + std::string(32, 'F')),
        // Overflow is decided after rounding: just below the midpoint above the largest
        // float rounds down to it, at or past the midpoint it is too large.
        N("3.4028235677e38", FLT_MAX), Over("3.4028236e38"), N("-3.4028235677e38", -FLT_MAX),
        Over("-3.4028236e38"), Over("1d400"), Over("1e400#"), N("&HFFFFFFFF", 4294967296.0f),
        // Below the smallest step: the nearest tiny value or zero, never refused.
        N("1.4e-45", 0x1p-149f), N("1e-400", 0.0f), N("-1e-400", -0.0f), N("-0", -0.0f),
        // Exponents with more digits than any integer holds.
        N("1e0000000000000000000000000000001", 10.0f), N("1e-99999999999999999999", 0.0f),
        Over("1e99999999999999999999"),
        // A long fraction brought back by its exponent, and a long integer with a point.
        N("." + Zeros240 + "1e241", 1.0f), N("1" + std::string(38, '0') + ".000", 1e38f),
        // Suffixes follow the number at once, also after an exponent; blanks may follow them.
        N("1e3#", 1000.0f), N("1.5e2%", 150.0f), N("12! ", 12.0f), Bad("12 !"), Bad("12!#"),
        Bad("!"),
        // Signs and points in the wrong places.
        N("+.5", 0.5f), Bad(".e5"), Bad("e5"), Bad("1e-"), Bad("1e5."), Bad("+-5"), Bad("5-"),
        Bad("1e 5"),
        // Radix forms: no blank, sign or point inside, digits of the radix only.
        Bad("&H 10"), Bad("& H10"), Bad("&H-1"), Bad("&O"), Bad("&O9"), N("&H1E3", 483.0f),
        Bad("&HG1"),
        // The limit: 255 characters are read whole, blanks included.
        N("1" + std::string(254, ' '), 1.0f), N(std::string(254, ' ') + "7", 7.0f),
        Over(std::string(255, '9')),
        // NUL and code page 852 letters anywhere refuse the line.
        Bad(std::string("5\0"
                        "5",
                        3)),
        Bad(std::string("\0", 1) + "5"), Bad("\xa5"), Bad("5\x88"), Bad("&H1\xa5")));

}  // namespace
}  // namespace runtime
