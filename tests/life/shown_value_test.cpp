// Values quoted in messages: what a terminal or a title bar would act on comes out escaped,
// any script stays readable, and a long value is cut without splitting what it shows.
#include "life/shown_value.h"

#include <gtest/gtest.h>

#include <string>

namespace life {
namespace {

TEST(ShownValueTest, EscapesWhatATerminalWouldActOn) {
  const struct {
    std::string value, shown;
  } cases[] = {
      {"glider.rle", "glider.rle"},
      {"gęś € 𝄞.rle", "gęś € 𝄞.rle"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[2J\x1b[31m", "\\x1b[2J\\x1b[31m"},
      {"two\nlines\r\tand\x7f", "two\\nlines\\r\\tand\\x7f"},
      {std::string("nul\0cut", 7), "nul\\x00cut"},
      {"\xc2\x9b"
       "31m",
       "\\u009b31m"},                                   // the one-byte CSI, as UTF-8
      {"abc\xe2\x80\xaegpj.exe", "abc\\u202egpj.exe"},  // right-to-left override
      {"line\xe2\x80\xa8sep", "line\\u2028sep"},
      {"\xff\xfe", "\\xff\\xfe"},                    // never UTF-8
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"cut \xe2\x82", "cut \\xe2\\x82"},            // a sequence cut short
  };
  for (const auto& c : cases) EXPECT_EQ(shownValue(c.value), c.shown) << c.shown;
}

TEST(ShownValueTest, LongValuesAreCutWithAnEllipsis) {
  const std::string ellipsis = "\u2026";
  const std::string fits(MaxShownCharacters, 'a');
  EXPECT_EQ(shownValue(fits), fits);
  EXPECT_EQ(shownValue(fits + "b"), std::string(MaxShownCharacters - 1, 'a') + ellipsis);
  EXPECT_EQ(shownValue(std::string(1'000'000, 'x')),
            std::string(MaxShownCharacters - 1, 'x') + ellipsis);

  // Characters, not bytes, are counted, and a cut never splits one.
  std::string euros;
  for (int i = 0; i < 200; ++i) euros += "\u20ac";
  std::string kept;
  for (size_t i = 0; i + 1 < MaxShownCharacters; ++i) kept += "\u20ac";
  EXPECT_EQ(shownValue(euros), kept + ellipsis);

  // An escape that would cross the limit goes whole.
  const std::string before(MaxShownCharacters - 3, 'a');
  EXPECT_EQ(shownValue(before + "\x1b" + "tail"), before + ellipsis);
}

}  // namespace
}  // namespace life
