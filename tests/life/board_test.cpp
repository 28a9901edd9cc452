// The board's three cell values on its two bit planes, and its whole-board resets.
#include "life/board.h"

#include <gtest/gtest.h>

namespace life {
namespace {

// Writes cells and whole words to a Board and reads them back both as cell values and as bits. A
// row of 102 columns spans two 64-bit words, and a cell is 1 when its alive bit is set, -1 when
// its not-shown bit is set and 0 when neither is. Rows 1 to 90 and columns 1 to 100 are the
// interior, the rest a border.
TEST(Board, StartsAllZero) {
  const Board board;
  for (int row = 0; row < BoardRows; ++row) {
    for (int column = 0; column < BoardColumns; ++column) ASSERT_EQ(board.cell(row, column), 0);
  }
}

// Columns on both sides of the word seam and at both ends of a row.
TEST(Board, CellValuesRoundTripAndShowInTheBitPlanes) {
  for (const int column : {0, 1, 63, 64, 100, 101}) {
    for (const int16_t value : {int16_t{1}, int16_t{-1}, int16_t{0}}) {
      SCOPED_TRACE(testing::Message() << "column " << column << " value " << value);
      Board board;
      board.setCell(7, column, 1);  // a value that every later write must replace
      board.setCell(7, column, value);
      EXPECT_EQ(board.cell(7, column), value);
      EXPECT_EQ(board.alive(7, column), value > 0);
      // Column 100, for example, is bit 36 of word 1.
      const uint64_t bit = uint64_t{1} << (column % 64);
      EXPECT_EQ(board.aliveBits(7, column / 64), value > 0 ? bit : 0);
      EXPECT_EQ(board.notShownBits(7, column / 64), value < 0 ? bit : 0);
      EXPECT_EQ(board.aliveBits(7, 1 - column / 64), 0u);
      EXPECT_EQ(board.cell(6, column), 0);
      EXPECT_EQ(board.cell(8, column), 0);
    }
  }
}

TEST(Board, MarkInteriorNotShownLeavesTheBorderAlone) {
  Board board;
  board.setCell(0, 5, 1);
  board.setCell(91, 101, 1);
  board.setCell(30, 0, 1);
  board.setCell(45, 50, 1);
  board.markInteriorNotShown();
  for (int row = 0; row < BoardRows; ++row) {
    for (int column = 0; column < BoardColumns; ++column) {
      const bool interior = row >= 1 && row <= 90 && column >= 1 && column <= 100;
      const bool borderAlive =
          (row == 0 && column == 5) || (row == 91 && column == 101) || (row == 30 && column == 0);
      ASSERT_EQ(board.cell(row, column), interior ? -1 : (borderAlive ? 1 : 0))
          << row << "," << column;
    }
  }
  // Marking must also clear the alive bit, or the cell would be in both planes at once.
  EXPECT_FALSE(board.alive(45, 50));

  board.clear();
  for (int row = 0; row < BoardRows; ++row) {
    for (int column = 0; column < BoardColumns; ++column) ASSERT_EQ(board.cell(row, column), 0);
  }
}

TEST(Board, WholeWordWritesDropBitsBeyondTheLastColumn) {
  Board board;
  board.setAliveBits(3, 1, ~uint64_t{0});
  // Word 1 holds columns 64 to 101, which is 38 bits; the highest, bit 37, is column 101.
  EXPECT_EQ(board.aliveBits(3, 1), (uint64_t{1} << 38) - 1);
  EXPECT_EQ(board.cell(3, 101), 1);
}

}  // namespace
}  // namespace life
