// Tricky lines at the numeric input that the plain grammar table leaves out: the edges
// of single-precision rounding and overflow, exponents far outside float, long digit
// strings that an exponent brings back, and the 255-character limit with blanks.
#include "runtime/number_parser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace runtime {
namespace {

using Status = ParsedNumber::Status;

struct Tricky {
  std::string text;
  Status status;
  float value = 0.0f;  // compared only for Number
};

void PrintTo(const Tricky& t, std::ostream* os) { *os << '"' << t.text << '"'; }

class TrickyLines : public testing::TestWithParam<Tricky> {};

TEST_P(TrickyLines, GiveTheirResult) {
  const Tricky& t = GetParam();
  const ParsedNumber parsed = parseNumber(t.text);
  ASSERT_EQ(parsed.status, t.status);
  if (t.status == Status::Number) {
    EXPECT_EQ(parsed.value, t.value);
    EXPECT_EQ(std::signbit(parsed.value), std::signbit(t.value));
  }
}

const std::string Zeros240(240, '0');

INSTANTIATE_TEST_SUITE_P(
    Table, TrickyLines,
    testing::Values(
        // Overflow is decided after rounding: just below the midpoint above the largest
        // float rounds down to it, at or past the midpoint it is too large.
        Tricky{"3.4028235677e38", Status::Number, FLT_MAX}, Tricky{"3.4028236e38", Status::Overflow},
        Tricky{"-3.4028235677e38", Status::Number, -FLT_MAX}, Tricky{"-3.4028236e38", Status::Overflow},
        Tricky{"1d400", Status::Overflow}, Tricky{"1e400#", Status::Overflow},
        Tricky{"&HFFFFFFFF", Status::Number, 4294967296.0f},
        // Below the smallest step: the nearest tiny value or zero, never refused.
        Tricky{"1.4e-45", Status::Number, 0x1p-149f}, Tricky{"1e-400", Status::Number, 0.0f},
        Tricky{"-1e-400", Status::Number, -0.0f}, Tricky{"-0", Status::Number, -0.0f},
        // Exponents with more digits than any integer holds.
        Tricky{"1e0000000000000000000000000000001", Status::Number, 10.0f},
        Tricky{"1e-99999999999999999999", Status::Number, 0.0f},
        Tricky{"1e99999999999999999999", Status::Overflow},
        // A long fraction brought back by its exponent, and a long integer with a point.
        Tricky{"." + Zeros240 + "1e241", Status::Number, 1.0f},
        Tricky{"1" + std::string(38, '0') + ".000", Status::Number, 1e38f},
        // Suffixes follow the number at once, also after an exponent; blanks may follow them.
        Tricky{"1e3#", Status::Number, 1000.0f}, Tricky{"1.5e2%", Status::Number, 150.0f},
        Tricky{"12! ", Status::Number, 12.0f}, Tricky{"12 !", Status::NotANumber},
        Tricky{"12!#", Status::NotANumber}, Tricky{"!", Status::NotANumber},
        // Signs and points in the wrong places.
        Tricky{"+.5", Status::Number, 0.5f}, Tricky{".e5", Status::NotANumber}, Tricky{"e5", Status::NotANumber},
        Tricky{"1e-", Status::NotANumber}, Tricky{"1e5.", Status::NotANumber}, Tricky{"+-5", Status::NotANumber},
        Tricky{"5-", Status::NotANumber}, Tricky{"1e 5", Status::NotANumber},
        // Radix forms: no blank, sign or point inside, digits of the radix only.
        Tricky{"&H 10", Status::NotANumber}, Tricky{"& H10", Status::NotANumber},
        Tricky{"&H-1", Status::NotANumber}, Tricky{"&O", Status::NotANumber}, Tricky{"&O9", Status::NotANumber},
        Tricky{"&H1E3", Status::Number, 483.0f}, Tricky{"&HG1", Status::NotANumber},
        // The limit: 255 characters are read whole, blanks included.
        Tricky{"1" + std::string(254, ' '), Status::Number, 1.0f},
        Tricky{std::string(254, ' ') + "7", Status::Number, 7.0f},
        Tricky{std::string(255, '9'), Status::Overflow},
        // NUL and code page 852 letters anywhere refuse the line.
        Tricky{std::string("5\0" "5", 3), Status::NotANumber}, Tricky{std::string("\0", 1) + "5", Status::NotANumber},
        Tricky{"\xa5", Status::NotANumber}, Tricky{"5\x88", Status::NotANumber},
        Tricky{"&H1\xa5", Status::NotANumber}));

}  // namespace
}  // namespace runtime
