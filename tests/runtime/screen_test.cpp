// The software screen: line ends and wrapping, formatted fields, line stepping and
// clipping, boxes, scrolling of drawings, the two modes and change tracking.
#include "runtime/screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "runtime/cp852.h"
#include "runtime/font.h"

namespace {

using runtime::Screen;
using Pixels = std::set<std::pair<int, int>>;

// Reads the character painted in a text cell by matching its pixels against the glyphs.
char cellCharacter(const Screen& s, int row, int column) {
  // Rows and columns count from 1 and cells are 8 pixels wide, so row 5, column 75 in the 16-pixel
  // mode starts at (592, 64).
  const int x0 = (column - 1) * 8, y0 = (row - 1) * s.cellHeight();
  // Only printable ASCII is tried, so code page 852 letters read as '?'. A blank cell matches the
  // space, the first candidate.
  for (int c = 32; c < 127; ++c) {
    bool same = true;
    for (int r = 0; r < s.cellHeight() && same; ++r) {
      const unsigned bits = s.cellHeight() == 16 ? runtime::Font8x16[c][r] : runtime::Font8x8[c][r];
      for (int b = 0; b < 8 && same; ++b) {
        // The highest bit of a glyph row is its leftmost pixel. Any nonzero colour counts as lit,
        // so a match says nothing about the colour.
        same = ((bits >> (7 - b)) & 1u) == (s.pixel(x0 + b, y0 + r) != 0);
      }
    }
    if (same) return static_cast<char>(c);
  }
  return '?';
}

// Stays on one row and does not follow wrapped text; callers read the next row separately.
std::string rowText(const Screen& s, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += cellCharacter(s, row, c);
  return text;
}

// The whole picture as a set of nonzero pixels, which lets tests compare shapes drawn in different
// colours or by different calls.
Pixels litPixels(const Screen& s) {
  Pixels lit;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != 0) lit.insert({x, y});
  return lit;
}

TEST(ScreenText, TextEndingInLastColumnAdvancesOneRow) {
  Screen s;
  s.moveCursor(5, 75);
  // Six characters fill columns 75 to 80 exactly. Filling the row and ending the line must
  // together advance one row, not two.
  s.printText("ABCDEF");
  EXPECT_EQ(rowText(s, 5, 75, 6), "ABCDEF");
  EXPECT_EQ(s.cursorRow(), 6);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(ScreenText, TextThatDoesNotFitStartsOnNextRow) {
  Screen s;
  s.moveCursor(5, 75);
  s.printText("ABCDEFG");
  // Seven characters would need column 81, so the whole text moves down and nothing is painted in
  // the old place.
  EXPECT_EQ(rowText(s, 5, 75, 6), "      ");
  EXPECT_EQ(rowText(s, 6, 1, 7), "ABCDEFG");
  // From column 1 a long text wraps character by character instead.
  s.moveCursor(10, 1);
  // 85 characters fill the 80 columns of row 10 and leave five on row 11; the line end then goes
  // to row 12.
  s.printText(std::string(85, 'x'));
  EXPECT_EQ(rowText(s, 11, 1, 6), "xxxxx ");
  EXPECT_EQ(s.cursorRow(), 12);
}

TEST(ScreenText, EachCharacterPaintsItsWholeCellInTextColour) {
  Screen s;
  // The box runs round the edge of the first cell, so its colour 12 survives if the character
  // paints only its ink.
  s.drawBox(0, 0, 7, 15, 12);
  s.setTextColour(10);
  s.printText(".");
  std::set<int> colours;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) colours.insert(s.pixel(x, y));
  EXPECT_EQ(colours, (std::set<int>{0, 10}));
  EXPECT_EQ(cellCharacter(s, 1, 1), '.');
}

// Halves round away from zero here, 4.5 to 5 and -2.5 to -3, unlike drawing coordinates, which
// round them to even. A number too wide for its field is shown whole after a percent sign.
TEST(ScreenFormatted, FieldsRoundAndAlign) {
  struct Case {
    const char* format;
    double value;
    const char* shown;
  } cases[] = {
      {"####", 12345, "%12345"}, {"###", 4.5, "  5"},   {"###", -2.5, " -3"}, {"###", 0.0, "  0"},
      {"####", 0.52, "   1"},    {"####", 0.48, "   0"}, {"###", 7, "  7"},    {"<##>", 3, "< 3>"},
  };
  for (const Case& c : cases) {
    Screen s;
    s.printFormatted(c.format, {c.value});
    EXPECT_EQ(rowText(s, 1, 1, static_cast<int>(std::string(c.shown).size())), c.shown) << c.format << " " << c.value;
    EXPECT_EQ(s.cursorRow(), 2);
  }
}

TEST(ScreenFormatted, StatusLineKeepsLiteralTextAndTrailingSpaces) {
  Screen s;
  const std::string format = runtime::toCp852("Pokolenie ###  Żywych komórek: ####     Martwych: ####        ");
  // The columns checked below need one byte per letter. Ż and ó take two bytes each in UTF-8, so
  // the unconverted text would be 64 bytes long and shift the later fields.
  ASSERT_EQ(format.size(), 62u);
  s.moveCursor(1, 3);
  s.printFormatted(format, {7, 0, 9000});
  EXPECT_EQ(rowText(s, 1, 3, 13), "Pokolenie   7");
  // The field starts 31 characters into the format, and the text starts in column 3, hence column
  // 34.
  EXPECT_EQ(rowText(s, 1, 34, 4), "   0");
  EXPECT_EQ(rowText(s, 1, 38, 19), "     Martwych: 9000");
  // The Ż and ó glyphs are painted from code page 852 bytes.
  EXPECT_EQ(s.pixel(17 * 8 + 3, 0), 15) << "the dot of Ż in column 18";
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
}

// The shorter extent shifts by floor(k * m / d + 3/4) at step k, and a rising line subtracts the
// same shifts: from (0, 5) to (4, 3) they are 0, 1, 1, 2, 2, giving y 5, 4, 4, 3, 3.
TEST(ScreenLine, StepsAndCoversSamePixelsEitherWay) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels expected;
  } cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},  // the 3/4 bias, not a half
      {0, 0, 2, 5, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {0, 5, 4, 3, {{0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 3}}},
      {3, 3, 3, 3, {{3, 3}}},
      {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
  };
  for (const Case& c : cases) {
    Screen forward, backward;
    forward.drawLine(c.x1, c.y1, c.x2, c.y2, 14);
    backward.drawLine(c.x2, c.y2, c.x1, c.y1, 14);
    EXPECT_EQ(litPixels(forward), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    EXPECT_EQ(litPixels(backward), c.expected);
  }
}

TEST(ScreenLine, RealsRoundHalvesToEvenAndOffScreenPartsClip) {
  Screen s;
  s.drawLine(162.5f, 10, 287.5f, 10, 14);
  // 162.5 goes down to 162 and 287.5 up to 288, each the even neighbour; the pixels just outside
  // both ends must stay blank.
  EXPECT_EQ(s.pixel(161, 10), 0);
  EXPECT_EQ(s.pixel(162, 10), 14);
  EXPECT_EQ(s.pixel(288, 10), 14);
  EXPECT_EQ(s.pixel(289, 10), 0);

  Screen clipped;
  clipped.drawLine(-10, -10, 10, 10, 15);
  Pixels diagonal;
  for (int i = 0; i <= 10; ++i) diagonal.insert({i, i});
  EXPECT_EQ(litPixels(clipped), diagonal);
  clipped.drawLine(-1e30f, 5, 1e30f, 5, 15);  // must not hang or overflow
  EXPECT_EQ(clipped.pixel(639, 5), 15);
}

TEST(ScreenBox, OutlineOnlyAndDegenerateBoxIsALine) {
  Screen s;
  s.drawBox(66, 23, 69, 26, 10);
  // Both corners are included, so the box is 4 by 4: 12 pixels of outline round a 2 by 2 inside.
  EXPECT_EQ(litPixels(s).size(), 12u);
  EXPECT_EQ(s.pixel(67, 24), 0);
  EXPECT_EQ(s.pixel(68, 25), 0);

  Screen line, box;
  line.drawLine(65, 22, 565, 22, 7);
  box.drawBox(65, 22, 565, 22, 7);
  EXPECT_EQ(litPixels(box), litPixels(line));
  EXPECT_EQ(litPixels(box).size(), 501u);
}

TEST(ScreenScroll, LineEndOnLowestRowMovesDrawingsUp) {
  Screen s;
  s.drawLine(100, 420, 600, 420, 15);
  s.drawLine(0, 450, 639, 450, 15);  // on row 29, scrolled to row 28
  s.drawLine(0, 470, 639, 470, 15);  // on row 30, which never scrolls
  s.moveCursor(29, 66);
  // The text fits in columns 66 to 74, so the only scroll comes from its line end, after it is
  // painted. All of rows 1 to 29 then move up 16 pixels: y 420 to 404, 450 to 434.
  s.printText("Pokolenia");
  EXPECT_EQ(s.pixel(100, 404), 15);
  EXPECT_EQ(s.pixel(100, 420), 0);
  EXPECT_EQ(s.pixel(5, 434), 15);
  EXPECT_EQ(s.pixel(5, 470), 15);
  EXPECT_EQ(rowText(s, 28, 66, 9), "Pokolenia");
  // These are the pixels of row 29, which must come up blank across the full width.
  for (int y = 448; y < 464; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(s.pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(s.cursorRow(), 29);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(ScreenModes, SmallModeTextAndScroll) {
  Screen s;
  // Set before the mode change so that the return to colour 15 below shows a reset.
  s.setTextColour(3);
  s.setScreenMode(7);
  EXPECT_EQ(s.width(), 320);
  EXPECT_EQ(s.height(), 200);
  EXPECT_EQ(s.textColour(), 15);
  s.moveCursor(22, 23);
  s.printText("Memento mori");
  int minX = 999, maxX = -1, minY = 999, maxY = -1;
  for (auto [x, y] : litPixels(s)) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // Column 23 starts at x = 22 * 8 = 176 and twelve characters end at 271; row 22 covers y 168 to
  // 175 in 8-pixel cells.
  EXPECT_GE(minX, 176);
  EXPECT_LE(maxX, 271);
  EXPECT_GE(minY, 168);
  EXPECT_LE(maxY, 175);
  EXPECT_EQ(rowText(s, 22, 23, 12), "Memento mori");

  // Row 24 is the lowest scrolling row of this mode, so the line end lifts the earlier text from
  // row 22 to 21.
  s.moveCursor(24, 1);
  s.printText("X");
  EXPECT_EQ(rowText(s, 21, 23, 12), "Memento mori");
  EXPECT_EQ(s.cursorRow(), 24);
}

TEST(ScreenModes, SameModeDoesNothingNewModeClears) {
  Screen s;
  s.drawBox(1, 1, 5, 5, 9);
  s.setTextColour(4);
  s.moveCursor(3, 3);
  // A new screen is already in mode 12, so this call must leave picture, colour and cursor alone.
  s.setScreenMode(12);
  EXPECT_EQ(s.pixel(1, 1), 9);
  EXPECT_EQ(s.textColour(), 4);
  EXPECT_EQ(s.cursorRow(), 3);
  // Going away and back clears the picture, though the mode ends as it began.
  s.setScreenMode(7);
  s.setScreenMode(12);
  EXPECT_EQ(s.pixel(1, 1), 0);
  EXPECT_EQ(s.cursorRow(), 1);
}

TEST(ScreenDirty, TracksWhatChanged) {
  Screen s;
  // A new screen counts as wholly changed, so this must come before the paint being measured.
  s.clearDirty();
  EXPECT_TRUE(s.dirty().empty());
  s.drawBox(66, 23, 69, 26, 10);
  const runtime::DirtyRect d = s.dirty();
  EXPECT_EQ(d.x0, 66);
  EXPECT_EQ(d.y0, 23);
  // The far edges are exclusive: the box's last column is 69 and its last row 26, so they read 70
  // and 27.
  EXPECT_EQ(d.x1, 70);
  EXPECT_EQ(d.y1, 27);
}

}  // namespace
