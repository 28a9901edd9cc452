// The grammar of the numeric input and its rounding to single precision.
#include "runtime/number_parser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace runtime {
namespace {

using Status = ParsedNumber::Status;

struct Accepted {
  std::string text;
  float value;
};

class AcceptedNumbers : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedNumbers, GiveTheCorrectlyRoundedValue) {
  const ParsedNumber parsed = parseNumber(GetParam().text);
  ASSERT_EQ(parsed.status, Status::Number) << '"' << GetParam().text << '"';
  EXPECT_EQ(parsed.value, GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedNumbers,
    testing::Values(Accepted{"", 0.0f}, Accepted{"    ", 0.0f}, Accepted{"7", 7.0f}, Accepted{" 7 ", 7.0f},
                    Accepted{"-5", -5.0f}, Accepted{"+3", 3.0f}, Accepted{"1.5", 1.5f}, Accepted{".5", 0.5f},
                    Accepted{"-.25", -0.25f}, Accepted{"5.", 5.0f}, Accepted{"1E3", 1000.0f},
                    Accepted{"1e3", 1000.0f}, Accepted{"1D3", 1000.0f}, Accepted{"2.5d-1", 0.25f},
                    Accepted{"1e+2", 100.0f}, Accepted{"&H10", 16.0f}, Accepted{"&h1f", 31.0f},
                    Accepted{"&O17", 15.0f}, Accepted{"&o7  ", 7.0f}, Accepted{"&HFFFF", 65535.0f},
                    Accepted{"12!", 12.0f}, Accepted{"12#", 12.0f}, Accepted{"12%", 12.0f},
                    Accepted{"12& ", 12.0f}, Accepted{"&H10&", 16.0f},
                    // Rounds up to the limit the prompt refuses.
                    Accepted{"99.999999", 100.0f}, Accepted{"0.1", 0.1f}, Accepted{"0.001", 0.001f},
                    // Just above the halfway point between 1 and the next float: via double it
                    // would round twice and land on 1.
                    Accepted{"1.0000000596046448", 1.00000011920928955f},
                    Accepted{"3.4028235e38", FLT_MAX}, Accepted{"1e-50", 0.0f}, Accepted{"0e999", 0.0f},
                    Accepted{std::string(200, '0') + "1", 1.0f},
                    Accepted{"&H" + std::string(31, 'F'), 0x1p124f},
                    Accepted{"&O" + std::string(40, '7'), 0x1p120f}));

class RefusedTexts : public testing::TestWithParam<std::string> {};

TEST_P(RefusedTexts, AreNotANumber) {
  EXPECT_EQ(parseNumber(GetParam()).status, Status::NotANumber) << '"' << GetParam() << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedTexts,
                         testing::Values("abc", "12x", "1,2", ".", "-", "+", "1e", "1e+", "&", "&H", "&HG",
                                         "&O8", "1 2", "- 5", "--5", "1..2", "1.2.3", "-&H10", "12%%",
                                         "12%x", "1e5e5", "&H10.5", std::string("\0", 1),
                                         std::string("7\0", 2), "\x82", "7\xa0",
                                         std::string(256, '1')));  // longer than a line

TEST(NumberParser, TooLargeForSinglePrecisionIsOverflow) {
  for (const std::string& text : {std::string("1e400"), std::string("3.5e38"), std::string("-1e39"),
                                  "1" + std::string(100, '0'), "&H" + std::string(32, 'F')}) {
    EXPECT_EQ(parseNumber(text).status, Status::Overflow) << text;
  }
}

}  // namespace
}  // namespace runtime
