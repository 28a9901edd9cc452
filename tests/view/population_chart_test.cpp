// The population chart: axes and labels scrolled up one row, the curve after the scroll,
// the value labels' rounding, the point columns, an all-zero history and the closing key.
#include "view/population_chart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "life/life_state.h"
#include "runtime/key_text.h"
#include "runtime/runtime.h"
#include "runtime/screen.h"
#include "tests/support/screen_reading.h"

namespace view {
namespace {

using support::countPixels;
using support::showsText;

class ChartTest : public testing::Test {
 protected:
  void record(std::vector<int16_t> counts) {
    state->GenerationNumber = static_cast<int16_t>(counts.size());
    for (size_t g = 0; g < counts.size(); ++g) state->History[g + 1] = counts[g];
  }

  std::string field(int width, int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%*d", width, value);
    return text;
  }

  // Yellow pixels of row y within x0..x1.
  std::vector<int> yellowColumns(int y, int x0, int x1) const {
    std::vector<int> columns;
    for (int x = x0; x <= x1; ++x) {
      if (screen->pixel(x, y) == 14) columns.push_back(x);
    }
    return columns;
  }

  std::unique_ptr<runtime::Screen> screen = std::make_unique<runtime::Screen>();
  std::unique_ptr<life::LifeState> state = std::make_unique<life::LifeState>();
};

TEST_F(ChartTest, WorkedExampleShowsAxesAndLabelsOneRowUpAndTheCurveThroughItsPoints) {
  record({1000, 1500, 2000, 1200, 800});
  state->History[6] = 9000;  // beyond GenerationNumber: must not count
  drawChart(*screen, *state);

  // Axes, drawn at x 100 / y 420, shown 16 pixels higher.
  for (int y = 4; y <= 404; ++y) ASSERT_NE(screen->pixel(100, y), 0) << "vertical axis at y " << y;
  EXPECT_EQ(countPixels(*screen, 100, 404, 600, 404, 15), 501);
  EXPECT_EQ(countPixels(*screen, 100, 405, 100, 479, -1), 0);
  EXPECT_EQ(countPixels(*screen, 100, 420, 319, 420, -1), 0) << "the baseline was not scrolled";

  // Labels: PeakCount 2000 falls by 80 a row, from row 1 to 0 on row 26.
  for (int i = 1; i <= 26; ++i) {
    EXPECT_TRUE(showsText(*screen, i, 8, field(4, 2000 - 80 * (i - 1)), 15)) << "label " << i;
  }
  EXPECT_TRUE(showsText(*screen, 27, 72, "  5", 15));
  EXPECT_TRUE(showsText(*screen, 27, 41, "  3", 15));
  EXPECT_TRUE(showsText(*screen, 28, 66, "Pokolenia", 15));
  EXPECT_EQ(countPixels(*screen, 0, 448, 639, 479, -1), 0) << "rows 29 and 30 must be empty";
  EXPECT_EQ(screen->cursorRow(), 29);
  EXPECT_EQ(screen->cursorColumn(), 1);

  // The curve is exactly the four segments through the worked points, drawn after the scroll.
  auto expected = std::make_unique<runtime::Screen>();
  const std::pair<float, float> points[] = {
      {100, 200}, {225, 100}, {350, 0}, {475, 160}, {600, 240}};
  for (int s = 0; s < 4; ++s) {
    expected->drawLine(points[s + 1].first, points[s + 1].second, points[s].first, points[s].second,
                       14);
  }
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(screen->pixel(x, y) == 14, expected->pixel(x, y) == 14)
          << "curve pixel (" << x << ", " << y << ")";
    }
  }
}

TEST_F(ChartTest, NineGenerationsPutThePointsOnTheEvenColumnAtEachHalf) {
  // Counts alternate so that every point is a sharp peak or trough of its own.
  record({0, 100, 0, 100, 0, 100, 0, 100, 0});
  drawChart(*screen, *state);
  const int columns[] = {100, 162, 225, 288, 350, 412, 475, 538, 600};
  for (int g = 1; g <= 9; ++g) {
    const int y = g % 2 == 1 ? 400 : 0;
    const int x = columns[g - 1];
    EXPECT_EQ(yellowColumns(y, x - 3, x + 3), std::vector<int>{x}) << "generation " << g;
  }
  EXPECT_TRUE(showsText(*screen, 27, 72, "  9", 15));
  EXPECT_TRUE(showsText(*screen, 27, 41, "  5", 15));
}

TEST_F(ChartTest, FiveHundredFiftyGenerationsEndOnColumn600) {
  std::vector<int16_t> counts(550, 300);
  counts[549] = 0;
  record(counts);
  drawChart(*screen, *state);
  EXPECT_TRUE(showsText(*screen, 27, 72, "550", 15));
  EXPECT_TRUE(showsText(*screen, 27, 41, "275", 15));
  // A constant count lies on y 0; the last point drops to the zero line at x 600.
  EXPECT_EQ(yellowColumns(0, 0, 639).front(), 100);
  EXPECT_EQ(screen->pixel(600, 400), 14);
  EXPECT_EQ(countPixels(*screen, 601, 0, 639, 479, 14), 0);
}

struct LabelCase {
  int16_t peak;
  std::vector<int> labels;
};

// Named by the peak (gtest would print the bytes of the case, its pointers among them).
void PrintTo(const LabelCase& c, std::ostream* os) { *os << "peak " << c.peak; }

class ChartLabelTest : public ChartTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(ChartLabelTest, ValueLabelsRoundHalvesAwayFromZero) {
  const LabelCase& c = GetParam();
  record({c.peak, 0, 0, 0, 0});
  drawChart(*screen, *state);
  for (int i = 1; i <= 26; ++i) {
    EXPECT_TRUE(showsText(*screen, i, 8, field(4, c.labels[static_cast<size_t>(i - 1)]), 15))
        << "label " << i;
  }
}

std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> labels;
  for (auto [value, count] : runs) labels.insert(labels.end(), static_cast<size_t>(count), value);
  return labels;
}

INSTANTIATE_TEST_SUITE_P(
    Peaks, ChartLabelTest,
    testing::Values(LabelCase{9000, {9000, 8640, 8280, 7920, 7560, 7200, 6840, 6480, 6120,
                                     5760, 5400, 5040, 4680, 4320, 3960, 3600, 3240, 2880,
                                     2520, 2160, 1800, 1440, 1080, 720,  360,  0}},
                    LabelCase{123, {123, 118, 113, 108, 103, 98, 93, 89, 84, 79, 74, 69, 64,
                                    59,  54,  49,  44,  39,  34, 30, 25, 20, 15, 10, 5,  0}},
                    LabelCase{2, repeated({{2, 7}, {1, 12}, {0, 7}})},
                    LabelCase{1, repeated({{1, 13}, {0, 13}})}));

TEST_F(ChartTest, AnAllZeroHistoryLabelsZeroAndPlotsOnTheZeroLine) {
  record({0, 0, 0, 0, 0, 0, 0});
  drawChart(*screen, *state);
  for (int i = 1; i <= 26; ++i) EXPECT_TRUE(showsText(*screen, i, 8, "   0", 15)) << "label " << i;
  EXPECT_EQ(yellowColumns(400, 0, 639).size(), 501u);
  EXPECT_EQ(countPixels(*screen, 0, 0, 639, 479, 14), 501);
}

TEST_F(ChartTest, TheChartChangesNothingOfTheState) {
  record({5, 6, 7, 8, 9, 10});
  state->CurrentBoard.setCell(3, 4, 1);
  state->LiveCount = 1;
  const auto before = std::make_unique<life::LifeState>(*state);
  drawChart(*screen, *state);
  EXPECT_EQ(state->History, before->History);
  EXPECT_EQ(state->GenerationNumber, before->GenerationNumber);
  EXPECT_EQ(state->LiveCount, before->LiveCount);
  EXPECT_EQ(state->CurrentBoard.cell(3, 4), 1);
}

}  // namespace
}  // namespace view
