// The built-in layouts: their counts, the extent and edges of the bars, the points of the
// star curves, and that loading replaces the whole board and nothing else.
#include "life/layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "life/evolution.h"

namespace life {
namespace {

// Each of the five ids is loaded into a fresh state and then again over the board it has just
// filled. A live count carried on from the first load, instead of started afresh, would come out
// too high the second time.
TEST(LoadLayout, CountsRightAfterLoading) {
  struct Case {
    float id;
    int16_t live, dead;
  };
  // Live and dead add up to 9000 in each case, the 90 x 100 interior, so border cells belong to
  // neither count. Layout 4 is one column of 51 cells, rows 20 to 70, which leaves 8949 dead.
  for (const Case c : {Case{1.0f, 749, 8251}, Case{2.0f, 656, 8344}, Case{3.0f, 220, 8780},
                       Case{4.0f, 51, 8949}, Case{5.0f, 111, 8889}}) {
    SCOPED_TRACE(testing::Message() << "layout " << c.id);
    LifeState state;
    loadLayout(state, c.id);
    EXPECT_EQ(state.LiveCount, c.live);
    EXPECT_EQ(state.DeadCount, c.dead);
    const Board first = state.CurrentBoard;
    loadLayout(state, c.id);
    EXPECT_EQ(state.LiveCount, c.live);
    for (int row = 0; row <= 91; ++row) {
      for (int column = 0; column <= 101; ++column) {
        ASSERT_EQ(state.CurrentBoard.cell(row, column), first.cell(row, column));
      }
    }
  }
}

// Loading over a full board, border cells included, leaves only the layout's cells.
TEST(LoadLayout, ClearsEverythingElseAndLeavesPriorBoardAlone) {
  for (const float id : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
    SCOPED_TRACE(testing::Message() << "layout " << id);
    // The reference is loaded over a fresh state, so a cell left over from the filled board below
    // shows up as a difference from it.
    LifeState reference;
    loadLayout(reference, id);

    LifeState state;
    for (int row = 0; row <= 91; ++row) {
      for (int column = 0; column <= 101; ++column) state.CurrentBoard.setCell(row, column, 1);
    }
    state.PriorBoard.markInteriorNotShown();
    state.PriorBoard.setCell(0, 0, 1);
    // Copied by value after the marks above, so that a load which clears or overwrites the prior
    // board can be told from one that leaves it alone.
    const Board priorBefore = state.PriorBoard;
    loadLayout(state, id);
    for (int row = 0; row <= 91; ++row) {
      for (int column = 0; column <= 101; ++column) {
        ASSERT_EQ(state.CurrentBoard.cell(row, column), reference.CurrentBoard.cell(row, column))
            << row << "," << column;
        ASSERT_EQ(state.PriorBoard.cell(row, column), priorBefore.cell(row, column));
      }
    }
    EXPECT_EQ(state.LiveCount, reference.LiveCount);
  }
}

// The bars by their extent and a few cells: each bar's far corners alive, the cells just
// past them dead. (The whole pictures are pinned by the recorded sessions.)
TEST(LoadLayout, BarLayoutsSpanTheirBarsAndStopAtTheirEdges) {
  struct Case {
    float id;
    int firstRow, lastRow, firstColumn, lastColumn;  // of all live cells
    std::vector<CellPosition> alive, dead;
  };
  // The extents agree with the live counts of the first test. Layout 2 has blocks of 6 x 11 and 9
  // x 61 cells and a row of 41: 66 + 549 + 41 = 656. Layout 3 is a frame whose corners are shared:
  // 2 x 61 + 2 x 51 - 4 = 220. Layout 5 is a cross sharing one cell: 51 + 61 - 1 = 111.
  const Case cases[] = {
      {2.0f,
       10,
       78,
       20,
       80,
       {{45, 45}, {50, 55}, {70, 20}, {78, 80}, {10, 30}, {10, 70}},
       {{44, 45},
        {51, 55},
        {45, 44},
        {50, 56},
        {69, 20},
        {79, 80},
        {10, 29},
        {10, 71},
        {11, 50},
        {9, 50}}},
      {3.0f,
       20,
       70,
       20,
       80,
       {{20, 20}, {70, 80}, {45, 20}, {45, 80}, {20, 50}, {70, 50}},
       {{21, 21}, {69, 79}, {45, 50}, {19, 20}, {71, 80}, {20, 19}, {70, 81}}},
      {4.0f,
       20,
       70,
       50,
       50,
       {{20, 50}, {70, 50}, {45, 50}},
       {{19, 50}, {71, 50}, {45, 49}, {45, 51}}},
      {5.0f,
       30,
       80,
       20,
       80,
       {{30, 50}, {80, 50}, {50, 20}, {50, 80}},
       {{29, 50}, {81, 50}, {50, 19}, {50, 81}, {49, 49}, {51, 51}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.id);
    LifeState state;
    loadLayout(state, c.id);
    // The starting values lie outside the board on the far side, so the first live cell replaces
    // all four; on an empty board they would stay and fail the checks below. The scan includes the
    // border, where a stray cell would pull the extent out to row 0 or 91, or column 0 or 101.
    int firstRow = 999, lastRow = -1, firstColumn = 999, lastColumn = -1;
    for (int row = 0; row <= 91; ++row) {
      for (int column = 0; column <= 101; ++column) {
        if (!state.CurrentBoard.alive(row, column)) continue;
        firstRow = std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
      }
    }
    EXPECT_EQ(firstRow, c.firstRow);
    EXPECT_EQ(lastRow, c.lastRow);
    EXPECT_EQ(firstColumn, c.firstColumn);
    EXPECT_EQ(lastColumn, c.lastColumn);
    for (const CellPosition& cell : c.alive)
      EXPECT_TRUE(state.CurrentBoard.alive(cell.row, cell.column))
          << cell.row << "," << cell.column;
    for (const CellPosition& cell : c.dead)
      EXPECT_FALSE(state.CurrentBoard.alive(cell.row, cell.column))
          << cell.row << "," << cell.column;
  }
}

TEST(LoadLayout, StarCurvesTouchTheirFourPointsAndCrossAtTheCentre) {
  LifeState state;
  loadLayout(state, 1.0f);
  const Board& board = state.CurrentBoard;
  EXPECT_EQ(board.cell(45, 10), 1);
  EXPECT_EQ(board.cell(45, 90), 1);
  EXPECT_EQ(board.cell(5, 50), 1);
  EXPECT_EQ(board.cell(85, 50), 1);
  // The arms reach 40 cells each way from (45, 50), to columns 10 and 90 and rows 5 and 85, yet
  // the centre cell itself stays dead. The two loops below therefore expect a gap of one cell in
  // each arm.
  EXPECT_EQ(board.cell(45, 50), 0);
  for (int column = 1; column <= 100; ++column) {
    const bool alive = (column >= 10 && column <= 49) || (column >= 51 && column <= 90);
    EXPECT_EQ(board.alive(45, column), alive) << "row 45, column " << column;
  }
  for (int row = 1; row <= 90; ++row) {
    const bool alive = (row >= 5 && row <= 44) || (row >= 46 && row <= 85);
    EXPECT_EQ(board.alive(row, 50), alive) << "column 50, row " << row;
  }
  // Nothing outside rows 5-85, columns 10-90.
  for (int row = 0; row <= 91; ++row) {
    for (int column = 0; column <= 101; ++column) {
      if (row < 5 || row > 85 || column < 10 || column > 90) {
        ASSERT_FALSE(board.alive(row, column)) << row << "," << column;
      }
    }
  }
}

TEST(StarCurveCells, FirstTurnStartsAtTheRightPoint) {
  // One cell for each of the five curves, in order of power. The first element names its type
  // because a bare inner brace there would be taken as the initializer of the array inside
  // std::array.
  const std::array<CellPosition, 5> expected = {
      CellPosition{45, 90}, {45, 90}, {45, 89}, {45, 89}, {45, 89}};
  EXPECT_EQ(starCurveCells(1.0f), expected);
}

// The single-precision walk of t makes 991 turns, and each power's curve on its own
// covers the number of cells it always has.
TEST(StarCurveCells, EachCurveCoversItsCells) {
  std::set<std::pair<int, int>> perCurve[5];
  std::set<std::pair<int, int>> all;
  int turns = 0;
  // Rounding to float on each turn is part of what is tested: the error builds up in t, and it
  // decides both which cells are hit and whether the last turn still falls within 100.
  for (float t = 1.0f; t <= 100.0f; t = static_cast<float>(t + 0.1f)) {
    ++turns;
    const auto cells = starCurveCells(t);
    for (int k = 0; k < 5; ++k) {
      perCurve[k].insert({cells[k].row, cells[k].column});
      all.insert({cells[k].row, cells[k].column});
    }
  }
  EXPECT_EQ(turns, 991);
  const size_t expected[5] = {296, 241, 204, 180, 164};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(perCurve[k].size(), expected[k]) << "power " << 2 * k + 3;
  // The five curves hold 296 + 241 + 204 + 180 + 164 = 1085 cells when counted apart. Cells shared
  // between curves count once here, which gives the 749 live cells expected of layout 1.
  EXPECT_EQ(all.size(), 749u);
}

TEST(LoadLayout, AnUnknownIdGivesAnEmptyBoard) {
  LifeState state;
  loadLayout(state, 2.0f);
  // An id between two known ones shows that 2.5 is not cut down to 2, and the layout loaded before
  // it shows that an unknown id clears the board instead of leaving it as it was.
  loadLayout(state, 2.5f);
  EXPECT_EQ(state.LiveCount, 0);
  EXPECT_EQ(state.DeadCount, 9000);
}

}  // namespace
}  // namespace life
