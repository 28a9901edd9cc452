// Formatted numbers on the software screen: "#" fields, their rounding, widths and
// overflow, and the board screen's status line.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/cp852.h"
#include "runtime/font.h"
#include "runtime/screen.h"
#include "runtime/screen_reader.h"

namespace runtime {
namespace {

// The characters shown on a row in colour 15; a cell that is no glyph reads as UnreadableCell.
std::string readRow(const Screen& s, int row, int column, size_t count) {
  return readText(s, row, column, static_cast<int>(count), 15);
}

struct FormatCase {
  const char* format;
  std::vector<double> values;
  const char* shown;
};

// Named by the format and its values (gtest would print the pointers the case holds).
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << '"' << c.format << '"';
  for (double value : c.values) *os << ' ' << value;
}

class ScreenFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ScreenFormat, ShowsTheFieldsAsSpecified) {
  const FormatCase& c = GetParam();
  Screen s;
  s.moveCursor(3, 1);
  switch (c.values.size()) {
    case 1: s.printFormatted(c.format, {c.values[0]}); break;
    case 2: s.printFormatted(c.format, {c.values[0], c.values[1]}); break;
    default: FAIL() << "table case with " << c.values.size() << " values";
  }
  const std::string shown = c.shown;
  EXPECT_EQ(readRow(s, 3, 1, shown.size() + 2), shown + "  ");
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ScreenFormat,
    ::testing::Values(
        FormatCase{"####", {9999}, "9999"},  // just fits
        FormatCase{"###", {2.5}, "  3"},     // halves away from zero
        FormatCase{"###", {2.4999}, "  2"}, FormatCase{"###", {-2.5}, " -3"},
        FormatCase{"####", {0.52}, "   1"}, FormatCase{"####", {0.48}, "   0"},
        FormatCase{"###", {0}, "  0"},
        FormatCase{"####", {12345}, "%12345"},  // too wide: a percent sign, then all of it
        FormatCase{"##", {-0.4}, " 0"},         // no "-0"
        FormatCase{"###", {-99}, "-99"},        // the minus sign takes a column
        FormatCase{"###", {-100}, "%-100"},
        FormatCase{"x=## y=###!", {3, 45}, "x= 3 y= 45!"},  // literal text as it stands
        FormatCase{"[#] and [#]", {1, 22}, "[1] and [%22]"}));

TEST(ScreenFormatLine, StatusLineShowsTheCountsInTheirColumns) {
  const std::string format =
      toCp852("Pokolenie ###  Żywych komórek: ####     Martwych: ####        ");
  struct Line {
    double generation, live, dead;
    const char* shown;
  };
  const Line lines[] = {
      {1, 4500, 4500, "Pokolenie   1  Żywych komórek: 4500     Martwych: 4500        "},
      {550, 0, 9000, "Pokolenie 550  Żywych komórek:    0     Martwych: 9000        "},
  };
  for (const Line& line : lines) {
    Screen s;
    s.drawBox(0, 464, 639, 479, 7);  // the row beneath stays
    s.moveCursor(29, 1);
    s.printFormatted(format, {line.generation, line.live, line.dead});
    // The line end on row 29 scrolls: the status line is now on row 28.
    const std::string shown = toCp852(line.shown);
    EXPECT_EQ(readRow(s, 28, 1, shown.size()), shown);
    EXPECT_EQ(readRow(s, 29, 1, 80), std::string(80, ' '));
    EXPECT_EQ(s.pixel(0, 470), 7);
  }
}

}  // namespace
}  // namespace runtime
