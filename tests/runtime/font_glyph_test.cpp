// The glyph tables and the code page 852 conversion: every character the program can
// show has a shape of its own, and source literals arrive as the right bytes.
#include <gtest/gtest.h>

#include <string>

#include "runtime/cp852.h"
#include "runtime/font.h"

namespace runtime {
namespace {

template <size_t H>
bool blank(const std::array<uint8_t, H>& g) {
  for (uint8_t row : g) {
    if (row) return false;
  }
  return true;
}

// UTF-8 of one code point, written out here so the test does not lean on the converter.
std::string utf8(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

TEST(Font, OnlyTheBlankCharactersHaveBlankGlyphs) {
  for (int c = 0; c < 256; ++c) {
    const bool shouldBeBlank =
        c == 0x00 || c == 0x20 || c == 0xFF;  // nothing, space, no-break space
    EXPECT_EQ(blank(Font8x16[c]), shouldBeBlank) << "8x16 glyph 0x" << std::hex << c;
    EXPECT_EQ(blank(Font8x8[c]), shouldBeBlank) << "8x8 glyph 0x" << std::hex << c;
  }
}

TEST(Font, PolishLettersDifferFromTheirBaseLetters) {
  const std::string letters = toCp852("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
  const std::string bases = "AaCcEeLlNnOoSsZzZz";
  ASSERT_EQ(letters.size(), bases.size());
  for (size_t i = 0; i < letters.size(); ++i) {
    const auto l = static_cast<uint8_t>(letters[i]), b = static_cast<uint8_t>(bases[i]);
    EXPECT_NE(Font8x16[l], Font8x16[b]) << i;
    EXPECT_NE(Font8x8[l], Font8x8[b]) << i;
  }
  const auto zDot = static_cast<uint8_t>(toCp852("ż")[0]),
             zAcute = static_cast<uint8_t>(toCp852("ź")[0]);
  EXPECT_NE(Font8x16[zDot], Font8x16[zAcute]);
}

TEST(Font, SingleAndDoubleBoxLinesAreDistinct) {
  // Single line, then its double counterpart: │ ║, ─ ═, ┌ ╔, ┐ ╗, └ ╚, ┘ ╝, ┼ ╬, ├ ╠, ┤ ╣
  const uint8_t pairs[][2] = {{0xB3, 0xBA}, {0xC4, 0xCD}, {0xDA, 0xC9}, {0xBF, 0xBB}, {0xC0, 0xC8},
                              {0xD9, 0xBC}, {0xC5, 0xCE}, {0xC3, 0xCC}, {0xB4, 0xB9}};
  for (const auto& p : pairs) {
    EXPECT_NE(Font8x16[p[0]], Font8x16[p[1]]) << std::hex << int(p[1]);
    EXPECT_NE(Font8x8[p[0]], Font8x8[p[1]]) << std::hex << int(p[1]);
  }
  // Double lines reach every edge they run to, so they join across cells.
  for (int r = 0; r < 16; ++r) EXPECT_EQ(Font8x16[0xBA][r], 0x36) << r;
  EXPECT_EQ(Font8x16[0xCD][0], 0);
  EXPECT_EQ(Font8x16[0xCD][5], 0xFF);
  EXPECT_EQ(Font8x16[0xCD][7], 0xFF);
}

TEST(Font, BlocksFillTheirPartOfTheCell) {
  for (int r = 0; r < 16; ++r) {
    EXPECT_EQ(Font8x16[0xDB][r], 0xFF);                 // full block
    EXPECT_EQ(Font8x16[0xDF][r], r < 8 ? 0xFF : 0x00);  // upper half
    EXPECT_EQ(Font8x16[0xDC][r], r < 8 ? 0x00 : 0xFF);  // lower half
  }
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(Font8x8[0xDB][r], 0xFF);
    EXPECT_EQ(Font8x8[0xDF][r], r < 4 ? 0xFF : 0x00);
  }
}

TEST(Cp852, ConvertsThePromptLiteral) {
  const std::string got =
      toCp852("Wprowadź prawdopodobieństwo pojawienia się żywej komórki (0 < p < 100)");
  const std::string want =
      "Wprowad\xAB prawdopodobie\xE4stwo pojawienia si\xA9 \xBEywej kom\xA2rki (0 < p < 100)";
  EXPECT_EQ(got, want);
}

TEST(Cp852, EveryUpperByteRoundTrips) {
  for (int b = 0x80; b < 256; ++b) {
    const std::string got = toCp852(utf8(Cp852ToUnicode[b]));
    ASSERT_EQ(got.size(), 1u) << std::hex << b;
    EXPECT_EQ(static_cast<uint8_t>(got[0]), b) << std::hex << b;
  }
  EXPECT_EQ(toCp852(utf8(0x2302)), "\x7F");  // house, shown for 0x7F
  EXPECT_EQ(toCp852(utf8(0x263A)), "\x01");  // smiling face of the control range
}

TEST(Cp852, UnknownAndMalformedInputBecomesQuestionMarks) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"\xE2\x82\xAC", "?"},      // the euro sign has no byte here
      {"a\xC5", "a?"},            // cut short
      {"\xC5z", "?z"},            // lead byte without its continuation
      {"\x80", "?"},              // stray continuation byte
      {"\xC0\xA0", "??"},         // overlong space
      {"\xED\xA0\x80", "???"},    // surrogate
      {"\xF0\x9F\x98\x80", "?"},  // outside the code page
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(toCp852(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace runtime
