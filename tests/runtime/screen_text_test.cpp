// The text layer of the software screen beyond the basic cases: mode resets, the
// line editor's pieces, line ends below row 29, mode 7 scrolling and change tracking.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "runtime/screen.h"
#include "tests/support/screen_reading.h"

namespace runtime {
namespace {

::testing::AssertionResult rowShows(const Screen& s, int row, int column, std::string_view text,
                                    int colour) {
  return support::showsText(s, row, column, text, colour);
}

bool cellBlank(const Screen& s, int row, int column) {
  for (int r = 0; r < s.cellHeight(); ++r) {
    for (int b = 0; b < 8; ++b) {
      if (s.pixel((column - 1) * 8 + b, (row - 1) * s.cellHeight() + r) != 0) return false;
    }
  }
  return true;
}

TEST(ScreenMode, NewModeResetsEverything) {
  Screen s;
  s.setTextColour(4);
  s.moveCursor(5, 6);
  s.drawLine(0, 0, 639, 479, 9);
  s.setScreenMode(7);
  EXPECT_EQ(s.width(), 320);
  EXPECT_EQ(s.height(), 200);
  EXPECT_EQ(s.textRows(), 25);
  EXPECT_EQ(s.textColumns(), 40);
  EXPECT_EQ(s.cellHeight(), 8);
  EXPECT_EQ(s.textColour(), 15);
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
  for (int i = 0; i < 320 * 200; ++i) ASSERT_EQ(s.pixels()[i], 0);

  s.drawLine(0, 0, 319, 199, 9);
  s.setScreenMode(12);
  EXPECT_EQ(s.width(), 640);
  EXPECT_EQ(s.textRows(), 30);
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(s.pixels()[i], 0);
}

TEST(ScreenMode, ClearKeepsTheTextColour) {
  Screen s;
  s.setTextColour(10);
  s.moveCursor(7, 7);
  s.printText("x");
  s.clearScreen();
  EXPECT_EQ(s.textColour(), 10);
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_TRUE(cellBlank(s, 7, 7));
}

TEST(ScreenText, CharactersPastTheLastColumnOfRow29Scroll) {
  Screen s;
  s.moveCursor(29, 79);
  s.printCharacters("ab");
  EXPECT_EQ(s.cursorRow(), 29);
  EXPECT_EQ(s.cursorColumn(), 81);  // resting past the end until the next character
  s.printCharacters("c");
  EXPECT_TRUE(rowShows(s, 28, 79, "ab", 15));
  EXPECT_TRUE(rowShows(s, 29, 1, "c", 15));
  EXPECT_EQ(s.cursorRow(), 29);
  EXPECT_EQ(s.cursorColumn(), 2);
}

TEST(ScreenText, PaintCharacterLeavesTheCursor) {
  Screen s;
  s.moveCursor(4, 4);
  s.paintCharacter(10, 80, 'Q');
  s.paintCharacter(31, 1, 'Q');  // off the text layer: ignored
  EXPECT_TRUE(rowShows(s, 10, 80, "Q", 15));
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorColumn(), 4);
}

// A text goes to the next row first when it does not fit in what is left of the row; one
// that ends in the last column leaves the cursor at the start of the next row.
TEST(ScreenText, ATextThatDoesNotFitStartsOnTheNextRow) {
  Screen s;
  s.moveCursor(5, 75);
  s.printText("ABCDEF");
  EXPECT_TRUE(rowShows(s, 5, 75, "ABCDEF", 15));
  EXPECT_EQ(s.cursorRow(), 6);
  EXPECT_EQ(s.cursorColumn(), 1);

  s.moveCursor(7, 75);
  s.printText("ABCDEFG");
  EXPECT_TRUE(rowShows(s, 7, 75, "      ", 15));
  EXPECT_TRUE(rowShows(s, 8, 1, "ABCDEFG", 15));
  // From column 1 a long text wraps character by character instead.
  s.moveCursor(10, 1);
  s.printText(std::string(85, 'x'));
  EXPECT_TRUE(rowShows(s, 11, 1, "xxxxx ", 15));
  EXPECT_EQ(s.cursorRow(), 12);
}

// The glyph's background is painted too: what was drawn under the cell is gone.
TEST(ScreenText, ACharacterPaintsItsWholeCellInTheTextColour) {
  Screen s;
  s.drawBox(0, 0, 7, 15, 12);
  s.setTextColour(10);
  s.printText(".");
  std::set<int> colours;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) colours.insert(s.pixel(x, y));
  }
  EXPECT_EQ(colours, (std::set<int>{0, 10}));
  EXPECT_TRUE(rowShows(s, 1, 1, ".", 10));
}

TEST(ScreenMode, TheSameModeAgainKeepsEverything) {
  Screen s;
  s.drawBox(1, 1, 5, 5, 9);
  s.setTextColour(4);
  s.moveCursor(3, 3);
  s.setScreenMode(12);
  EXPECT_EQ(s.pixel(1, 1), 9);
  EXPECT_EQ(s.textColour(), 4);
  EXPECT_EQ(s.cursorRow(), 3);
  EXPECT_EQ(s.cursorColumn(), 3);
}

// A line end on row 29 moves rows 2 to 29, drawings with the text, one row up and clears
// row 29; row 30 stays.
TEST(ScreenScroll, ALineEndOnRow29MovesTheDrawingsUpWithTheText) {
  Screen s;
  s.drawLine(100, 420, 600, 420, 15);
  s.drawLine(0, 450, 639, 450, 15);  // on row 29, scrolled to row 28
  s.drawLine(0, 470, 639, 470, 15);  // on row 30, which never scrolls
  s.moveCursor(29, 66);
  s.printText("Pokolenia");
  EXPECT_EQ(s.pixel(100, 404), 15);
  EXPECT_EQ(s.pixel(100, 420), 0);
  EXPECT_EQ(s.pixel(5, 434), 15);
  EXPECT_EQ(s.pixel(5, 470), 15);
  EXPECT_TRUE(rowShows(s, 28, 66, "Pokolenia", 15));
  for (int y = 448; y < 464; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(s.pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(s.cursorRow(), 29);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(ScreenScroll, LineEndOnTheLastRowScrollsAndLandsOnRow29) {
  Screen s;
  s.printText("top");  // row 1 scrolls away, row 2 comes up in its place
  s.printText("two");
  s.moveCursor(30, 1);
  s.printText("end");
  EXPECT_TRUE(rowShows(s, 30, 1, "end", 15));  // the last row itself stays
  EXPECT_TRUE(rowShows(s, 1, 1, "two", 15));
  EXPECT_EQ(s.cursorRow(), 29);
  s.moveCursor(28, 1);
  s.endLine();  // above the lowest scrolling row: just the next row
  EXPECT_EQ(s.cursorRow(), 29);
  EXPECT_TRUE(rowShows(s, 30, 1, "end", 15));
}

TEST(ScreenScroll, Mode7ScrollsRowsOneTo24) {
  Screen s;
  s.setScreenMode(7);
  s.drawLine(0, 190, 319, 190, 14);  // row 24
  s.drawLine(0, 195, 319, 195, 10);  // row 25
  s.moveCursor(24, 1);
  s.printText("z");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_TRUE(rowShows(s, 23, 1, "z", 15));
  EXPECT_EQ(s.pixel(100, 182), 14);
  EXPECT_EQ(s.pixel(100, 190), 0);
  EXPECT_EQ(s.pixel(100, 195), 10);
}

// The end screen's text in the small mode: 8 x 8 cells, and a scroll that stops above row 25.
TEST(ScreenScroll, Mode7TextSitsInItsSmallCellsAndScrollsWithRow24) {
  Screen s;
  s.setScreenMode(7);
  s.moveCursor(22, 23);
  s.printText("Memento mori");
  EXPECT_TRUE(rowShows(s, 22, 23, "Memento mori", 15));
  s.moveCursor(24, 1);
  s.printText("X");
  EXPECT_TRUE(rowShows(s, 21, 23, "Memento mori", 15));
  EXPECT_EQ(s.cursorRow(), 24);
}

TEST(ScreenDirty, EveryPaintGrowsTheChangedRectangle) {
  Screen s;
  EXPECT_FALSE(s.dirty().empty());  // a new screen is all new
  s.clearDirty();
  EXPECT_TRUE(s.dirty().empty());

  s.moveCursor(2, 3);
  s.printCharacters("A");
  DirtyRect d = s.dirty();  // the glyph's ink, inside its cell
  EXPECT_GE(d.x0, 16);
  EXPECT_GE(d.y0, 16);
  EXPECT_LE(d.x1, 24);
  EXPECT_LE(d.y1, 32);
  EXPECT_EQ(s.pixel(d.x0 + 1, d.y0), 0);
  for (int y = 16; y < 32; ++y) {
    for (int x = 16; x < 24; ++x) {
      if (s.pixel(x, y) != 0) {
        EXPECT_TRUE(x >= d.x0 && x < d.x1 && y >= d.y0 && y < d.y1) << x << "," << y;
      }
    }
  }
  const int glyphLeft = d.x0, glyphTop = d.y0;

  s.drawLine(300, 200, 310, 205, 3);
  d = s.dirty();
  EXPECT_EQ(d.x0, glyphLeft);
  EXPECT_EQ(d.y0, glyphTop);
  EXPECT_EQ(d.x1, 311);
  EXPECT_EQ(d.y1, 206);

  s.clearDirty();
  s.drawBox(66, 23, 69, 26, 10);
  EXPECT_EQ(s.dirty(), (DirtyRect{66, 23, 70, 27}));

  s.clearDirty();
  s.drawLine(-50, -5, -10, -40, 3);  // all off the screen
  s.drawBox(700, 500, 800, 600, 3);
  s.moveCursor(5, 5);  // moving paints nothing
  EXPECT_TRUE(s.dirty().empty());

  s.moveCursor(29, 1);
  s.endLine();
  d = s.dirty();
  EXPECT_EQ(d.x0, 0);
  EXPECT_EQ(d.y0, 0);
  EXPECT_EQ(d.x1, 640);
  EXPECT_EQ(d.y1, 464);
}

}  // namespace
}  // namespace runtime
