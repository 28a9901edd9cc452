// The board screen: legend and grid, rings painted only where the screen is out of date,
// and the status line's fields.
#include "view/board_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "life/board.h"
#include "life/life_state.h"
#include "runtime/cp852.h"
#include "runtime/screen.h"
#include "tests/support/screen_reading.h"

namespace view {
namespace {

using support::countPixels;
using support::showsText;

// A fixed mix of live and dead cells, used both to fill the board and to work out the colour a
// test expects. Cell (1, 1) gives 7 + 3 = 10, a multiple of 5, so it lives; cell (1, 100) gives
// 307 and is dead. Tests that flip a cell therefore expect the opposite of what this returns.
bool patternAlive(int row, int column) { return (row * 7 + column * 3) % 5 == 0 || row == column; }

class BoardScreenTest : public testing::Test {
 protected:
  // Fills the 90 x 100 interior and leaves the border cells alone. The live and dead counts are
  // not brought into line with the pattern, so tests of the status line set their own.
  void SetUp() override {
    for (int row = 1; row <= 90; ++row) {
      for (int column = 1; column <= 100; ++column) {
        state->CurrentBoard.setCell(row, column, patternAlive(row, column) ? 1 : 0);
      }
    }
  }

  // What a step leaves behind: PriorBoard records what the last paint showed.
  void recordShown() {
    // Call this after a paint and before changing CurrentBoard. A paint draws where the two boards
    // differ, so a cell changed before the copy would count as shown already and keep its old
    // ring.
    for (int row = 1; row <= 90; ++row) {
      for (int column = 1; column <= 100; ++column) {
        state->PriorBoard.setCell(row, column, state->CurrentBoard.cell(row, column));
      }
    }
  }

  // A copy of the whole 640 x 480 frame, one byte a pixel, so it keeps its values while later
  // paints change the screen.
  std::vector<uint8_t> frame() const { return {screen->pixels(), screen->pixels() + 640 * 480}; }

  // The 12 ring pixels of the cell in the colour and its 2 x 2 centre black.
  testing::AssertionResult ringAt(int row, int column, int colour) const {
    // The ring starts one pixel inside the grid lines. Cell (1, 1) covers x 66 to 69 and y 23 to
    // 26, between the lines at x 65 and 70 and at y 22 and 27. Its 16 pixels less the 4 of the
    // centre leave the 12 of the ring.
    const int x1 = 5 * column + 61, y1 = 5 * row + 18;
    for (int y = y1; y <= y1 + 3; ++y) {
      for (int x = x1; x <= x1 + 3; ++x) {
        const bool centre = x > x1 && x < x1 + 3 && y > y1 && y < y1 + 3;
        const int expected = centre ? 0 : colour;
        if (screen->pixel(x, y) != expected) {
          return testing::AssertionFailure()
                 << "cell (" << row << ", " << column << ") pixel (" << x << ", " << y << ") is "
                 << int{screen->pixel(x, y)} << ", not " << expected;
        }
      }
    }
    return testing::AssertionSuccess();
  }

  std::unique_ptr<runtime::Screen> screen = std::make_unique<runtime::Screen>();
  std::unique_ptr<life::LifeState> state = std::make_unique<life::LifeState>();
  BoardGeometry geometry;
};

TEST_F(BoardScreenTest, DrawsTheLegendAndLeavesBrightWhiteAndTheCursorBelowIt) {
  // Text in another colour goes on the screen first, so that the test can tell clearing the text
  // and setting the colour from a screen that was blank to begin with.
  screen->setTextColour(3);
  screen->printText("left over");
  drawBoardScreen(*screen, *state, geometry);

  const char* keys[] = {"N", "Q", "W", "Z"};
  const char* words[] = {"owy", "uit", "ykres", "włoka"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(showsText(*screen, i + 1, 74, keys[i], 14));
    // The literals are UTF-8, where "ł" takes two bytes, but the screen holds one code page 852
    // byte per cell. Without the conversion the comparison would run one cell too far.
    EXPECT_TRUE(showsText(*screen, i + 1, 75, runtime::toCp852(words[i]), 11));
  }
  EXPECT_TRUE(showsText(*screen, 5, 74, "1,2,...", 14));
  // Nothing else of the text layer: the old text is cleared, the legend stays in x 584-639, y 0-79.
  EXPECT_EQ(countPixels(*screen, 0, 0, 583, 21, -1), 0);
  // The grid's last vertical line is at x 565, so this area starts just right of it and below the
  // five legend rows of 16 pixels each.
  EXPECT_EQ(countPixels(*screen, 566, 80, 639, 479, -1), 0);
  EXPECT_EQ(screen->textColour(), 15);
  // The last text, "włoka" on row 4, ends its line.
  EXPECT_EQ(screen->cursorRow(), 5);
  EXPECT_EQ(screen->cursorColumn(), 1);
}

TEST_F(BoardScreenTest, DrawsTheGridOf91By101LinesAndNothingInsideTheSquares) {
  drawBoardScreen(*screen, *state, geometry);
  int horizontal = 0, vertical = 0;
  for (int y = 0; y < 480; ++y) {
    // A full line has 501 pixels, x 65 to 565 inclusive. A row of pixels between two lines holds
    // just the 101 points where vertical lines cross it, so it is not counted.
    if (countPixels(*screen, 65, y, 565, y, 7) == 501) {
      ++horizontal;
      EXPECT_EQ((y - 22) % 5, 0) << "line at y " << y;
    }
  }
  for (int x = 0; x < 640; ++x) {
    if (countPixels(*screen, x, 22, x, 472, 7) == 451) {
      ++vertical;
      EXPECT_EQ((x - 65) % 5, 0) << "line at x " << x;
    }
  }
  EXPECT_EQ(horizontal, 91);
  EXPECT_EQ(vertical, 101);
  // Lines only: 91 rows of 501 plus 101 columns of 451, less the crossings.
  EXPECT_EQ(countPixels(*screen, 0, 16, 639, 479, 7), 91 * 501 + 101 * 451 - 91 * 101);
  // The area stops at x 583, left of the legend, and starts at y 16, below the status row. Equal
  // counts mean that whatever is lit there has the grid's colour.
  EXPECT_EQ(countPixels(*screen, 0, 16, 583, 479, -1), countPixels(*screen, 0, 16, 583, 479, 7));
}

// -1 differs from both a dead 0 and a live 1, so the next paint finds each interior cell out of
// date. The seeded 1 at (40, 40) must be overwritten, while those at (0, 5) and (91, 101) lie on
// the border and must survive.
TEST_F(BoardScreenTest, MarksEveryInteriorCellNotShownAndLeavesTheGhostBorder) {
  state->PriorBoard.setCell(0, 5, 1);
  state->PriorBoard.setCell(91, 101, 1);
  state->PriorBoard.setCell(40, 40, 1);
  drawBoardScreen(*screen, *state, geometry);
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column)
      ASSERT_EQ(state->PriorBoard.cell(row, column), -1);
  }
  EXPECT_EQ(state->PriorBoard.cell(0, 5), 1);
  EXPECT_EQ(state->PriorBoard.cell(91, 101), 1);
}

TEST_F(BoardScreenTest, FirstPaintDrawsEveryCellAsARingWithABlackCentre) {
  drawBoardScreen(*screen, *state, geometry);
  paintBoard(*screen, *state, geometry);
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      ASSERT_TRUE(ringAt(row, column, patternAlive(row, column) ? 10 : 12));
    }
  }
  EXPECT_EQ(countPixels(*screen, 66, 23, 69, 26, 10) + countPixels(*screen, 66, 23, 69, 26, 12),
            12);
  // The grid is untouched by the rings.
  EXPECT_EQ(countPixels(*screen, 0, 16, 639, 479, 7), 91 * 501 + 101 * 451 - 91 * 101);
  // The total of 108 000 ring pixels over the whole area also rules out stray red or green outside
  // the cells checked above.
  EXPECT_EQ(countPixels(*screen, 0, 16, 639, 479, 10) + countPixels(*screen, 0, 16, 639, 479, 12),
            9000 * 12);
}

TEST_F(BoardScreenTest, PaintsOnlyTheCellsThatChanged) {
  drawBoardScreen(*screen, *state, geometry);
  paintBoard(*screen, *state, geometry);
  recordShown();
  const std::vector<uint8_t> before = frame();
  paintBoard(*screen, *state, geometry);
  EXPECT_EQ(frame(), before) << "an unchanged generation drew a cell";

  // Wipe the rings on screen: a paint that redraws unchanged cells would bring them back.
  screen->drawBox(66, 23, 69, 26, 0);
  // Both cells are dead in the pattern (307 and 633 are not multiples of 5), so both come alive
  // and turn green. They sit at opposite corners, at the ends of the row and column ranges.
  state->CurrentBoard.setCell(1, 100, patternAlive(1, 100) ? 0 : 1);  // changes
  state->CurrentBoard.setCell(90, 1, patternAlive(90, 1) ? 0 : 1);    // changes
  paintBoard(*screen, *state, geometry);
  EXPECT_TRUE(ringAt(1, 100, patternAlive(1, 100) ? 12 : 10));
  EXPECT_TRUE(ringAt(90, 1, patternAlive(90, 1) ? 12 : 10));
  EXPECT_EQ(countPixels(*screen, 66, 23, 69, 26, -1), 0) << "unchanged cell (1, 1) was drawn again";
  int changed = 0;
  const std::vector<uint8_t> after = frame();
  for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  // The black centres stay 0 in a recoloured ring, so each cell adds 12 differing pixels and not
  // 16.
  EXPECT_EQ(changed, 12 + 12 + 12);  // two new rings and the wiped one
}

TEST_F(BoardScreenTest, ADyingCellTurnsItsGreenRingRedOnTheSamePixels) {
  // Both cells are set outright, so the test does not depend on the pattern. The second paint then
  // has one death and one birth side by side.
  state->CurrentBoard.setCell(45, 64, 1);
  state->CurrentBoard.setCell(45, 63, 0);
  drawBoardScreen(*screen, *state, geometry);
  paintBoard(*screen, *state, geometry);
  ASSERT_TRUE(ringAt(45, 64, 10));
  recordShown();
  // Columns 63 and 64 sit on either side of the 64-cell word boundary.
  state->CurrentBoard.setCell(45, 64, 0);
  state->CurrentBoard.setCell(45, 63, 1);
  paintBoard(*screen, *state, geometry);
  EXPECT_TRUE(ringAt(45, 64, 12));
  EXPECT_TRUE(ringAt(45, 63, 10));
}

// The fields are the exact text expected, padding included: three characters for the generation
// and four for each count. The dead count is not stored, since the test derives it as 9000 - live.
struct StatusCase {
  int16_t generation;
  int16_t live;
  const char* generationField;
  const char* liveField;
  const char* deadField;
};

// Named by its counts (gtest would print the bytes of the case, its pointers among them).
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << "generation " << c.generation << ", " << c.live << " live";
}

class StatusLineTest : public BoardScreenTest, public testing::WithParamInterface<StatusCase> {};

// The pieces follow one another without a gap: the label fills columns 3 to 12, the generation 13
// to 15, the next label 16 to 33, the live count 34 to 37, and so on to the blanks in 57 to 64. A
// label of another length would shift all that follows it.
TEST_P(StatusLineTest, ShowsTheFieldsRightAligned) {
  const StatusCase& c = GetParam();
  state->GenerationNumber = c.generation;
  state->LiveCount = c.live;
  state->DeadCount = static_cast<int16_t>(9000 - c.live);
  drawBoardScreen(*screen, *state, geometry);
  showStatusLine(*screen, *state);

  EXPECT_TRUE(showsText(*screen, 1, 3, "Pokolenie ", 15));
  EXPECT_TRUE(showsText(*screen, 1, 13, c.generationField, 15));
  EXPECT_TRUE(showsText(*screen, 1, 16, runtime::toCp852("  Żywych komórek: "), 15));
  EXPECT_TRUE(showsText(*screen, 1, 34, c.liveField, 15));
  EXPECT_TRUE(showsText(*screen, 1, 38, "     Martwych: ", 15));
  EXPECT_TRUE(showsText(*screen, 1, 53, c.deadField, 15));
  EXPECT_TRUE(showsText(*screen, 1, 57, "        ", 15));
  EXPECT_EQ(countPixels(*screen, 0, 0, 15, 15, -1), 0);
  // Column 64 ends at x 511, so this checks columns 65 to 73, between the status line and the
  // legend.
  EXPECT_EQ(countPixels(*screen, 512, 0, 583, 15, -1), 0);
  EXPECT_EQ(screen->cursorRow(), 2);
  EXPECT_EQ(screen->cursorColumn(), 1);
}

// The cases cover one-digit and three-digit generations and both extremes of the counts, 0 and
// 9000. In the last, 9000 - 656 = 8344.
INSTANTIATE_TEST_SUITE_P(Fields, StatusLineTest,
                         testing::Values(StatusCase{7, 0, "  7", "   0", "9000"},
                                         StatusCase{123, 9000, "123", "9000", "   0"},
                                         StatusCase{551, 656, "551", " 656", "8344"}));

// The line is written twice with no redraw between, and two fields shrink, 123 to 1 and 8999 to 1.
// The padding has to overwrite the old leading digits, or the live count would read 8991.
TEST_F(BoardScreenTest, ARewrittenStatusLineLeavesNoStaleDigits) {
  state->GenerationNumber = 123;
  state->LiveCount = 8999;
  state->DeadCount = 1;
  drawBoardScreen(*screen, *state, geometry);
  showStatusLine(*screen, *state);
  state->GenerationNumber = 1;
  state->LiveCount = 1;
  state->DeadCount = 8999;
  showStatusLine(*screen, *state);
  EXPECT_TRUE(showsText(*screen, 1, 13, "  1", 15));
  EXPECT_TRUE(showsText(*screen, 1, 34, "   1", 15));
  EXPECT_TRUE(showsText(*screen, 1, 53, "8999", 15));
}

}  // namespace
}  // namespace view

namespace view {
namespace {

// Counting squares from the top left line, x 317 gives (317 - 65) / 5 = 50 whole squares to the
// left, so column 51, and y 247 gives 45 above, so row 46. The closing lines at x 565 and y 472
// have no square of their own and count as outside.
TEST(CellAt, EachPixelOfACellsSquareFindsThatCellAndNoneOutsideTheGrid) {
  struct Case {
    int x, y;
    bool onBoard;
    int row, column;
  };
  const BoardGeometry geometry;
  // The grid's lines run from x 65 to 565 and y 22 to 472, every 5 pixels; a square owns
  // its top and left lines.
  for (const Case c :
       {Case{65, 22, true, 1, 1}, Case{69, 26, true, 1, 1}, Case{70, 22, true, 1, 2},
        Case{65, 27, true, 2, 1}, Case{564, 471, true, 90, 100}, Case{317, 247, true, 46, 51},
        Case{64, 100, false, 0, 0}, Case{565, 100, false, 0, 0}, Case{300, 21, false, 0, 0},
        Case{300, 472, false, 0, 0}, Case{0, 0, false, 0, 0}, Case{639, 479, false, 0, 0}}) {
    int row = 0, column = 0;
    ASSERT_EQ(cellAt(geometry, c.x, c.y, row, column), c.onBoard) << c.x << "," << c.y;
    if (!c.onBoard) continue;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
  }
}

TEST_F(BoardScreenTest, PaintingOneCellDrawsWhatTheWholePaintWouldAndMarksItShown) {
  drawBoardScreen(*screen, *state, geometry);
  paintBoard(*screen, *state, geometry);
  recordShown();
  for (const auto& [row, column] : {std::pair{1, 1}, std::pair{45, 50}, std::pair{90, 100}}) {
    // The pattern has all three cells alive (10, 465 and 930 are multiples of 5), so each dies
    // here and its ring turns red.
    state->CurrentBoard.setCell(row, column, patternAlive(row, column) ? 0 : 1);
    paintCell(*screen, *state, geometry, row, column);
    EXPECT_TRUE(ringAt(row, column, patternAlive(row, column) ? 12 : 10));
    // paintCell updates PriorBoard itself, so no recordShown is needed before the whole paint
    // below.
    EXPECT_EQ(state->PriorBoard.cell(row, column), state->CurrentBoard.cell(row, column));
  }
  // Nothing is left for the next paint to draw.
  const std::vector<uint8_t> painted = frame();
  paintBoard(*screen, *state, geometry);
  EXPECT_EQ(frame(), painted);
}

}  // namespace
}  // namespace view
