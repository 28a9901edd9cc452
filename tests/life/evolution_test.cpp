// The random fill, the count and the generation step: edge cases on small fixtures, the
// ghost border kept in PriorBoard, and a plain second step checked against the fast one.
#include "life/evolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "life/layouts.h"
#include "tests/support/engine_doubles.h"
#include "tests/support/plain_step.h"

namespace life {
namespace {

using support::ScriptedRandom;
using support::SeededRandom;
using support::ToneRecorder;

// Cells from a picture: '#' alive, anything else dead; the first character at (row, column).
std::vector<CellPosition> cellsFromArt(int row, int column, const std::string& art) {
  std::vector<CellPosition> cells;
  int r = row, c = column;
  for (const char ch : art) {
    if (ch == '\n') {
      ++r;
      c = column;
      continue;
    }
    // The glider ".#.\n..#\n###" at (1,1) gives (1,2), (2,3), (3,1), (3,2), (3,3): row by row, the
    // order in which liveInterior lists cells.
    if (ch == '#') cells.push_back({static_cast<int16_t>(r), static_cast<int16_t>(c)});
    ++c;
  }
  return cells;
}

// Goes through rows outside and columns inside, so the result is row-major and can be compared
// with an expected list as it stands. The border is left out.
std::vector<CellPosition> liveInterior(const Board& board) {
  std::vector<CellPosition> cells;
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      if (board.alive(row, column)) {
        cells.push_back({static_cast<int16_t>(row), static_cast<int16_t>(column)});
      }
    }
  }
  return cells;
}

// Lists are compared as text, so a failure prints the positions of both. The order counts: the
// same cells listed differently would not match.
std::string describe(const std::vector<CellPosition>& cells) {
  std::string text;
  for (const CellPosition& cell : cells) {
    text += "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ") ";
  }
  return text;
}

// Every row of the given columns, row-major.
std::vector<CellPosition> fullColumns(std::initializer_list<int> columns) {
  // The result is row-major only if the columns are given in ascending order.
  std::vector<CellPosition> cells;
  for (int row = 1; row <= 90; ++row) {
    for (const int column : columns) {
      cells.push_back({static_cast<int16_t>(row), static_cast<int16_t>(column)});
    }
  }
  return cells;
}

struct StepCase {
  const char* name;
  std::vector<CellPosition> start;
  int steps;
  std::vector<CellPosition> expected;  // row-major, as liveInterior lists them
  int tones;                           // steps that left the board empty
};

// Edges wrap, but the diagonal across a corner does not count. With (1,100), (90,1) and (90,100)
// alive, (90,100) has the other two as neighbours and lives, while each of those has only (90,100)
// and dies. If the diagonal counted, all three would live and (1,1) would be born.
const StepCase StepCases[] = {
    {"empty board stays empty and sounds every step", {}, 3, {}, 3},
    {"single cell dies", {{45, 50}}, 2, {}, 2},
    {"three corners: only (90,100) survives", {{1, 100}, {90, 1}, {90, 100}}, 1, {{90, 100}}, 0},
    {"four corners all survive",
     {{1, 1}, {1, 100}, {90, 1}, {90, 100}},
     1,
     {{1, 1}, {1, 100}, {90, 1}, {90, 100}},
     0},
    {"horizontal blinker across the left/right edge",
     {{45, 100}, {45, 1}, {45, 2}},
     1,
     {{44, 1}, {45, 1}, {46, 1}},
     0},
    {"that blinker turns back", {{45, 100}, {45, 1}, {45, 2}}, 2, {{45, 1}, {45, 2}, {45, 100}}, 0},
    {"vertical blinker across the top/bottom edge",
     {{90, 50}, {1, 50}, {2, 50}},
     1,
     {{1, 49}, {1, 50}, {1, 51}},
     0},
    {"blinker across the seam of the row's two words",
     {{30, 63}, {30, 64}, {30, 65}},
     1,
     {{29, 64}, {30, 64}, {31, 64}},
     0},
    {"glider moves by (1,1) in four steps", cellsFromArt(1, 1, ".#.\n..#\n###"), 4,
     cellsFromArt(2, 2, ".#.\n..#\n###"), 0},
    {"block is still", cellsFromArt(10, 20, "##\n##"), 5, cellsFromArt(10, 20, "##\n##"), 0},
    // The same bit of both words alive in all 90 rows: the count's highest carries.
    {"full-height lines a word apart grow to three columns", fullColumns({10, 74}), 1,
     fullColumns({9, 10, 11, 73, 74, 75}), 0},
};

TEST(StepGeneration, EdgeCases) {
  for (const StepCase& testCase : StepCases) {
    SCOPED_TRACE(testCase.name);
    LifeState state;
    for (const CellPosition& cell : testCase.start)
      state.CurrentBoard.setCell(cell.row, cell.column, 1);
    // The cells were set one by one without touching the counts, so the counts are brought in line
    // before the first step.
    countPopulation(state);
    ToneRecorder speaker;
    for (int step = 0; step < testCase.steps; ++step) stepGeneration(state, speaker);

    EXPECT_EQ(describe(liveInterior(state.CurrentBoard)), describe(testCase.expected));
    EXPECT_EQ(state.LiveCount, static_cast<int16_t>(testCase.expected.size()));
    EXPECT_EQ(state.DeadCount, 9000 - static_cast<int16_t>(testCase.expected.size()));
    // A tone belongs to each step that ends with an empty board, not only to the one in which the
    // last cell dies: the single cell dies in step 1 and two steps give two tones.
    ASSERT_EQ(static_cast<int>(speaker.tones.size()), testCase.tones);
    for (const ToneRecorder::Tone& tone : speaker.tones) {
      EXPECT_EQ(tone.frequency, 15000);
      EXPECT_EQ(tone.duration, 5.0f);
    }
  }
}

TEST(StepGeneration, GenerationNumberResetsAtFiveHundredFifty) {
  struct Case {
    int16_t before, after;
  };
  // The step alone never advances the number; that is recordGeneration's part. It only puts 550
  // and anything above back to 0, and leaves smaller and negative numbers as they are.
  for (const Case c :
       {Case{549, 549}, Case{550, 0}, Case{551, 0}, Case{0, 0}, Case{-1, -1}, Case{32767, 0}}) {
    LifeState state;
    state.GenerationNumber = c.before;
    ToneRecorder speaker;
    stepGeneration(state, speaker);
    EXPECT_EQ(state.GenerationNumber, c.after) << "from " << c.before;
  }
}

TEST(RecordGeneration, AdvancesTheNumberAndRecordsTheLiveCountUnderIt) {
  for (const int16_t before : {int16_t{0}, int16_t{6}, int16_t{122}, int16_t{550}}) {
    auto state = std::make_unique<LifeState>();
    state->GenerationNumber = before;
    // A live count that differs from the number itself and from the entries' initial 0 shows which
    // entry was written.
    state->LiveCount = static_cast<int16_t>(before + 100);
    recordGeneration(*state);
    EXPECT_EQ(state->GenerationNumber, before + 1);
    // The number goes up first and then serves as the index: from 550 the count lands in entry
    // 551, so History needs at least 552 entries.
    EXPECT_EQ(state->History[static_cast<size_t>(before + 1)], before + 100);
    EXPECT_EQ(state->History[static_cast<size_t>(before)], 0)
        << "only the new number's entry is written";
  }
}

TEST(StepGeneration, PriorBoardHoldsThePreviousGenerationWithItsGhostBorder) {
  LifeState state;
  state.BirthProbability = 40.0f;
  SeededRandom random(7);
  fillRandom(state, random);
  // Corner cells alive, so a wrongly wrapped ghost corner would show.
  for (const CellPosition cell : {CellPosition{1, 1}, {1, 100}, {90, 1}, {90, 100}}) {
    state.CurrentBoard.setCell(cell.row, cell.column, 1);
  }
  // Fills the old board with not-shown marks, so any bit the step fails to overwrite is caught by
  // the last loop.
  state.PriorBoard.markInteriorNotShown();
  // A copy, taken before the step replaces CurrentBoard with the next generation.
  const Board before = state.CurrentBoard;
  ToneRecorder speaker;
  stepGeneration(state, speaker);

  const Board& prior = state.PriorBoard;
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      ASSERT_EQ(prior.cell(row, column), before.cell(row, column)) << row << "," << column;
    }
    // Each border column repeats the opposite edge of the interior, so neighbours across the edge
    // can be counted without a special case. The rows below do the same for top and bottom.
    ASSERT_EQ(prior.cell(row, 0), before.cell(row, 100)) << "row " << row;
    ASSERT_EQ(prior.cell(row, 101), before.cell(row, 1)) << "row " << row;
  }
  for (int column = 1; column <= 100; ++column) {
    ASSERT_EQ(prior.cell(0, column), before.cell(90, column)) << "column " << column;
    ASSERT_EQ(prior.cell(91, column), before.cell(1, column)) << "column " << column;
  }
  // The ghost corners stay 0 although the cells they would copy are alive; this is what keeps the
  // diagonal across a corner out of the count.
  for (const CellPosition corner : {CellPosition{0, 0}, {0, 101}, {91, 0}, {91, 101}}) {
    EXPECT_EQ(prior.cell(corner.row, corner.column), 0) << corner.row << "," << corner.column;
  }
  for (int row = 0; row <= 91; ++row) {
    for (int word = 0; word < Board::WordsPerRow; ++word)
      ASSERT_EQ(prior.notShownBits(row, word), 0u);
  }
}

// The reference to an array fixes both dimensions at compile time. A failed ASSERT leaves only
// this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
void expectSameBoard(const int16_t (&plain)[92][102], const Board& board, const char* which,
                     int generation) {
  for (int row = 0; row < 92; ++row) {
    for (int column = 0; column < 102; ++column) {
      ASSERT_EQ(board.cell(row, column), plain[row][column])
          << which << " (" << row << "," << column << ") after generation " << generation;
    }
  }
}

TEST(StepGeneration, MatchesAPlainStepOnRandomBoards) {
  const uint32_t baseSeed = static_cast<uint32_t>(testing::UnitTest::GetInstance()->random_seed());
  const float probabilities[] = {8.0f, 25.0f, 37.5f, 50.0f, 80.0f};
  for (int trial = 0; trial < 5; ++trial) {
    // Five trials with a step of 10 between bases keep the seeds apart: base 3 gives 30 to 34,
    // base 4 gives 40 to 44.
    const uint32_t seed = baseSeed * 10 + static_cast<uint32_t>(trial);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (rerun with --gtest_random_seed="
                                    << baseSeed << "), p = " << probabilities[trial]);
    LifeState state;
    state.BirthProbability = probabilities[trial];
    SeededRandom random(seed);
    fillRandom(state, random);
    support::PlainBoards plain;
    // The plain boards start from the same cells, border included, since the comparison covers the
    // border too.
    for (int row = 0; row < 92; ++row) {
      for (int column = 0; column < 102; ++column)
        plain.current[row][column] = state.CurrentBoard.cell(row, column);
    }
    ToneRecorder speaker;
    size_t emptySteps = 0;
    for (int generation = 1; generation <= 300; ++generation) {
      stepGeneration(state, speaker);
      support::plainStep(plain);
      ASSERT_NO_FATAL_FAILURE(
          expectSameBoard(plain.current, state.CurrentBoard, "CurrentBoard", generation));
      ASSERT_NO_FATAL_FAILURE(
          expectSameBoard(plain.prior, state.PriorBoard, "PriorBoard", generation));
      ASSERT_EQ(state.LiveCount, plain.live) << "after generation " << generation;
      ASSERT_EQ(state.LiveCount + state.DeadCount, 9000);
      // The recorder is never emptied within a trial, so its size must equal the number of empty
      // generations so far.
      if (plain.live == 0) ++emptySteps;
      ASSERT_EQ(speaker.tones.size(), emptySteps);
    }
  }
}

// A glider that runs into a board corner: the missing corner diagonal is what the plain
// step models, so the two must agree all the way through.
TEST(StepGeneration, GliderThroughTheCornerMatchesThePlainStep) {
  LifeState state;
  support::PlainBoards plain;
  // At (88,98) the glider already touches row 90 and column 100, so the wrapping matters from the
  // first step.
  for (const CellPosition& cell : cellsFromArt(88, 98, ".#.\n..#\n###")) {
    state.CurrentBoard.setCell(cell.row, cell.column, 1);
    plain.current[cell.row][cell.column] = 1;
  }
  ToneRecorder speaker;
  for (int generation = 1; generation <= 40; ++generation) {
    stepGeneration(state, speaker);
    support::plainStep(plain);
    ASSERT_NO_FATAL_FAILURE(
        expectSameBoard(plain.current, state.CurrentBoard, "CurrentBoard", generation));
  }
}

TEST(FillRandom, DrawsOncePerCellRowsOuterColumnsInner) {
  LifeState state;
  state.BirthProbability = 50.0f;
  // Alive exactly where the draw index is a multiple of 7: a column-major sweep would differ.
  ScriptedRandom random([](int index) { return index % 7 == 0 ? 0.0f : 0.75f; });
  fillRandom(state, random);
  EXPECT_EQ(random.draws, 9000);
  int expectedLive = 0;
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      // Draw 7 belongs to (1,8) here; in a column-major sweep it would be (8,1).
      const bool expected = ((row - 1) * 100 + (column - 1)) % 7 == 0;
      expectedLive += expected;
      ASSERT_EQ(state.CurrentBoard.cell(row, column), expected ? 1 : 0) << row << "," << column;
    }
  }
  EXPECT_EQ(state.LiveCount, expectedLive);
  EXPECT_EQ(state.DeadCount, 9000 - expectedLive);
}

TEST(FillRandom, ComparesTheExactProductStrictly) {
  struct Case {
    float u, p;
    bool alive;
  };
  // A cell is alive when 100 * u < p. For 0.25 and 25 the two sides are equal and the cell is
  // dead; the next smaller float for u makes it alive.
  const Case cases[] = {
      {0.25f, 25.0f, false},                       // equal is dead
      {std::nextafter(0.25f, 0.0f), 25.0f, true},  // just below is alive
      {0.5f, 50.0f, false},
      // 100 * 0.29f is 28.9999997...; rounded to single precision it would be 29 and dead.
      {0.29f, 29.0f, true},
      {0.0f, 0.001f, true},
      {0.99999994f, 99.99999f, false},
  };
  for (const Case& c : cases) {
    LifeState state;
    state.BirthProbability = c.p;
    // The same draw for each cell, so one comparison decides the whole board and the count is
    // either 9000 or 0.
    ScriptedRandom random([&](int) { return c.u; });
    fillRandom(state, random);
    EXPECT_EQ(state.LiveCount, c.alive ? 9000 : 0) << "u = " << c.u << ", p = " << c.p;
  }
}

TEST(FillRandom, ReplacesTheInteriorOnlyAndLeavesPriorBoardAlone) {
  LifeState state;
  loadLayout(state, 2.0f);  // cells that must all go
  state.PriorBoard.markInteriorNotShown();
  // One border cell alive besides the marks, so a fill that touched either the border or the
  // interior of PriorBoard would show.
  state.PriorBoard.setCell(0, 7, 1);
  const Board priorBefore = state.PriorBoard;

  state.BirthProbability = 50.0f;
  ScriptedRandom allAlive([](int) { return 0.0f; });
  fillRandom(state, allAlive);
  EXPECT_EQ(state.LiveCount, 9000);
  EXPECT_EQ(state.DeadCount, 0);
  for (int row = 0; row <= 91; ++row) {
    for (int column = 0; column <= 101; ++column) {
      const bool border = row == 0 || row == 91 || column == 0 || column == 101;
      ASSERT_EQ(state.CurrentBoard.cell(row, column), border ? 0 : 1) << row << "," << column;
      ASSERT_EQ(state.PriorBoard.cell(row, column), priorBefore.cell(row, column));
    }
  }

  // 0.9 gives 90, not below 50, so the second fill must kill the 9000 cells the first one left
  // alive.
  ScriptedRandom allDead([](int) { return 0.9f; });
  fillRandom(state, allDead);
  EXPECT_EQ(state.LiveCount, 0);
  EXPECT_EQ(state.DeadCount, 9000);
}

TEST(CountPopulation, CountsOnlyInteriorCellsAboveZero) {
  LifeState state;
  state.CurrentBoard.setCell(1, 1, 1);
  state.CurrentBoard.setCell(90, 100, 1);
  state.CurrentBoard.setCell(45, 64, 1);
  // A not-shown cell counts as dead. It is the last bit of the row's first word and its live
  // neighbour the first bit of the second, so a slip at the seam changes the total.
  state.CurrentBoard.setCell(45, 63, -1);
  state.CurrentBoard.setCell(0, 5, 1);     // border: not a cell of the game
  state.CurrentBoard.setCell(20, 101, 1);  // border
  countPopulation(state);
  EXPECT_EQ(state.LiveCount, 3);
  // The dead are the 9000 interior cells less the live ones, 9000 - 3, whatever the border holds.
  EXPECT_EQ(state.DeadCount, 8997);
}

}  // namespace
}  // namespace life
