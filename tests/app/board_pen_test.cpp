// The pointer's strokes on the board: the line between two places, every ring it crosses,
// and the places that are no ring.
#include "app/board_pen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "runtime/screen.h"

namespace app {
namespace {

using runtime::PointerPlace;

TEST(LineFill, VisitsEveryPixelFromEndToEndWithoutGaps) {
  struct Case {
    int x0, y0, x1, y1;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{5, 5, 40, 12}, Case{40, 12, 5, 5}, Case{3, 90, 4, 2},
                       Case{10, 10, 10, 60}, Case{0, 0, 30, 30}}) {
    std::vector<std::pair<int, int>> pixels;
    forEachPixelOnLine(c.x0, c.y0, c.x1, c.y1, [&](int x, int y) { pixels.emplace_back(x, y); });
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels.front(), std::make_pair(c.x0, c.y0));
    EXPECT_EQ(pixels.back(), std::make_pair(c.x1, c.y1));
    // One pixel a step along the longer axis, each the neighbour of the last.
    EXPECT_EQ(pixels.size(),
              static_cast<size_t>(std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)) + 1));
    for (size_t i = 1; i < pixels.size(); ++i) {
      EXPECT_LE(std::abs(pixels[i].first - pixels[i - 1].first), 1);
      EXPECT_LE(std::abs(pixels[i].second - pixels[i - 1].second), 1);
    }
  }
}

class PenTest : public testing::Test {
 protected:
  PenTest() {
    state->DeadCount = 9000;
    state->PriorBoard.markInteriorNotShown();
  }
  static PointerPlace cell(int row, int column) {
    return PointerPlace::at(65 + 5 * (column - 1) + 2, 22 + 5 * (row - 1) + 2);
  }
  int liveInRow(int row) const {
    int live = 0;
    for (int column = 1; column <= life::InteriorColumns; ++column)
      live += state->CurrentBoard.alive(row, column);
    return live;
  }

  std::unique_ptr<runtime::Screen> screen = std::make_unique<runtime::Screen>();
  std::unique_ptr<life::LifeState> state = std::make_unique<life::LifeState>();
  view::BoardGeometry geometry;
  BoardPen pen{*screen, *state, geometry};
};

TEST_F(PenTest, OneFastMoveAcrossTheBoardPaintsEveryRing) {
  pen.press(cell(45, 1));
  pen.move(cell(45, 100));
  pen.release(cell(45, 100));
  EXPECT_EQ(liveInRow(45), 100);
  EXPECT_EQ(state->LiveCount, 100);
  EXPECT_EQ(state->DeadCount, 8900);
  // A stroke that starts on a live ring clears, and leaves a ring it passes twice cleared.
  pen.press(cell(45, 50));
  pen.move(cell(45, 60));
  pen.move(cell(45, 40));
  pen.release(cell(44, 40));
  EXPECT_EQ(liveInRow(45), 79);
  EXPECT_EQ(state->LiveCount, 79);
}

TEST_F(PenTest, OffThePictureTheStrokeWaitsAndGoesOnWhereItComesBack) {
  pen.press(cell(10, 10));
  pen.move(PointerPlace::off());
  pen.move(cell(10, 90));  // no line back to where it left
  pen.move(cell(10, 92));
  pen.release(PointerPlace::off());
  EXPECT_EQ(liveInRow(10), 4);
  EXPECT_FALSE(pen.drawing());
}

TEST_F(PenTest, APressThatIsOnNoRingStartsNothing) {
  for (PointerPlace place :
       {PointerPlace::off(), PointerPlace::at(64, 100), PointerPlace::at(565, 100),
        PointerPlace::at(300, 21), PointerPlace::at(300, 472), PointerPlace::at(620, 40)}) {
    pen.press(place);
    EXPECT_FALSE(pen.drawing()) << place.x << "," << place.y;
    pen.move(cell(3, 3));
  }
  EXPECT_EQ(state->LiveCount, 0);
}

}  // namespace
}  // namespace app
