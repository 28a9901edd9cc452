// The built-in layouts: their counts, the shapes of the bars, the points of the star
// curves, and that loading replaces the whole board and nothing else.
#include "life/layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "life/evolution.h"

namespace life {
namespace {

TEST(LoadLayout, CountsRightAfterLoading) {
  struct Case {
    float id;
    int16_t live, dead;
  };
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
    LifeState reference;
    loadLayout(reference, id);

    LifeState state;
    for (int row = 0; row <= 91; ++row) {
      for (int column = 0; column <= 101; ++column) state.CurrentBoard.setCell(row, column, 1);
    }
    state.PriorBoard.markInteriorNotShown();
    state.PriorBoard.setCell(0, 0, 1);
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

struct Rect {
  int firstRow, lastRow, firstColumn, lastColumn;
};

TEST(LoadLayout, BarLayoutsAreTheirBarsExactly) {
  struct Case {
    float id;
    std::vector<Rect> bars;
  };
  const Case cases[] = {
      {2.0f, {{45, 50, 45, 55}, {70, 78, 20, 80}, {10, 10, 30, 70}}},
      {3.0f, {{20, 70, 20, 20}, {20, 70, 80, 80}, {20, 20, 20, 80}, {70, 70, 20, 80}}},
      {4.0f, {{20, 70, 50, 50}}},
      {5.0f, {{30, 80, 50, 50}, {50, 50, 20, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.id);
    LifeState state;
    loadLayout(state, c.id);
    for (int row = 0; row <= 91; ++row) {
      for (int column = 0; column <= 101; ++column) {
        bool inBar = false;
        for (const Rect& bar : c.bars) {
          inBar = inBar || (row >= bar.firstRow && row <= bar.lastRow && column >= bar.firstColumn &&
                            column <= bar.lastColumn);
        }
        ASSERT_EQ(state.CurrentBoard.cell(row, column), inBar ? 1 : 0) << row << "," << column;
      }
    }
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
  EXPECT_EQ(all.size(), 749u);
}

TEST(LoadLayout, AnUnknownIdGivesAnEmptyBoard) {
  LifeState state;
  loadLayout(state, 2.0f);
  loadLayout(state, 2.5f);
  EXPECT_EQ(state.LiveCount, 0);
  EXPECT_EQ(state.DeadCount, 9000);
}

}  // namespace
}  // namespace life
