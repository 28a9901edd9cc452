// Lines and boxes on the software screen: the stepping rule, rounding of real end
// points, clipping and box outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "runtime/screen.h"

namespace runtime {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Collects the coordinates of the pixels whose colour is not 0, so a pixel painted in colour 0
// counts as blank.
Pixels painted(const Screen& s) {
  Pixels out;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (s.pixel(x, y)) out.insert({x, y});
    }
  }
  return out;
}

// Relies on a new screen being all 0: whatever painted() finds came from this one line, drawn in a
// nonzero colour.
Pixels lineOnBlank(float x1, float y1, float x2, float y2) {
  Screen s;
  s.drawLine(x1, y1, x2, y2, 5);
  return painted(s);
}

struct LineCase {
  int x1, y1, x2, y2;
  Pixels pixels;
};

// Tracing from the left end, step k of d along the longer extent shifts the shorter one by floor(k
// * m / d + 3/4). For (10, 10) to (14, 12), d is 4 and m is 2, so the shifts are 0, 1, 1, 2, 2.
TEST(ScreenLine, StepsByTheThreeQuarterRuleFromTheLeftEnd) {
  const std::vector<LineCase> cases = {
      {10, 10, 14, 12, {{10, 10}, {11, 11}, {12, 11}, {13, 12}, {14, 12}}},
      {10, 12, 14, 10, {{10, 12}, {11, 11}, {12, 11}, {13, 10}, {14, 10}}},  // rising
      {10, 10, 11, 13, {{10, 10}, {11, 11}, {11, 12}, {11, 13}}},            // steep
      // steep and rising: traced from (10, 15), so the jumps come early
      {12, 10, 10, 15, {{10, 15}, {11, 14}, {11, 13}, {11, 12}, {12, 11}, {12, 10}}},
      {10, 10, 13, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},  // the 3/4 bias, not a half
      {0, 5, 4, 3, {{0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 3}}},
      {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {3, 3, 3, 3, {{3, 3}}},
      {20, 7, 20, 4, {{20, 4}, {20, 5}, {20, 6}, {20, 7}}},
  };
  for (const LineCase& c : cases) {
    const auto f = [](int v) { return static_cast<float>(v); };
    EXPECT_EQ(lineOnBlank(f(c.x1), f(c.y1), f(c.x2), f(c.y2)), c.pixels)
        << "(" << c.x1 << ", " << c.y1 << ") - (" << c.x2 << ", " << c.y2 << ")";
    // Swapped ends must paint the same pixels because the trace still starts on the left. Started
    // from (14, 12), the first case would hold (13, 11) and (11, 10) instead of (13, 12) and (11,
    // 11).
    EXPECT_EQ(lineOnBlank(f(c.x2), f(c.y2), f(c.x1), f(c.y1)), c.pixels) << "swapped";
  }
}

TEST(ScreenLine, EveryStepMovesAtMostOnePixelAndEndsOnTheFarEnd) {
  // Longer lines of many slopes: connected, one pixel per step along the longer extent.
  const int ends[][4] = {
      {0, 0, 639, 479}, {3, 400, 600, 17}, {100, 0, 117, 479}, {5, 5, 600, 6}, {639, 0, 0, 300}};
  for (const auto& e : ends) {
    const Pixels p = lineOnBlank(float(e[0]), float(e[1]), float(e[2]), float(e[3]));
    // Both ends count, so the first line has 640 pixels. All the ends lie on the screen, so
    // clipping cannot lower the number.
    const int longer = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
    EXPECT_EQ(static_cast<int>(p.size()), longer + 1);
    EXPECT_TRUE(p.count({e[0], e[1]}));
    EXPECT_TRUE(p.count({e[2], e[3]}));
  }
}

TEST(ScreenLine, RealEndPointsGoToTheNearestPixelHalvesToEven) {
  // Ties go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. Rounding halves up would
  // shift this line to x 1 to 3.
  EXPECT_EQ(lineOnBlank(0.5f, 1.5f, 2.5f, 1.5f), (Pixels{{0, 2}, {1, 2}, {2, 2}}));
  EXPECT_EQ(lineOnBlank(3.5f, 0.49f, 3.5f, 2.51f), (Pixels{{4, 0}, {4, 1}, {4, 2}, {4, 3}}));
  EXPECT_EQ(lineOnBlank(-0.5f, 0, 1.4999f, 0), (Pixels{{0, 0}, {1, 0}}));
}

TEST(ScreenLine, OffScreenPartsAreClipped) {
  // Reference: the same rule traced in doubles, keeping what lands on the screen.
  auto reference = [](int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    const int dx = x2 - x1, dy = std::abs(y2 - y1), sy = y2 >= y1 ? 1 : -1;
    const int d = std::max(dx, dy), m = std::min(dx, dy);
    Pixels out;
    for (int k = 0; k <= d; ++k) {
      // The shift counts from the unclipped start, so clipping drops pixels without moving the
      // rest: in the first line x = 0 is step 30, the shift is floor(30 * 40 / 80 + 0.75) = 15,
      // and the pixel is (0, 8). The two ends must differ, or d is 0.
      const int o = static_cast<int>(std::floor(double(k) * m / d + 0.75));
      const int x = dx >= dy ? x1 + k : x1 + o, y = dx >= dy ? y1 + sy * o : y1 + sy * k;
      if (x >= 0 && x < 640 && y >= 0 && y < 480) out.insert({x, y});
    }
    return out;
  };
  const int ends[][4] = {
      {-30, -7, 50, 33}, {600, 470, 700, 500}, {-5, 240, 700, 250}, {320, -100, 330, 600}};
  for (const auto& e : ends) {
    const Pixels want = reference(e[0], e[1], e[2], e[3]);
    // Keeps the comparison below from passing on two empty pictures.
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(lineOnBlank(float(e[0]), float(e[1]), float(e[2]), float(e[3])), want);
  }
  EXPECT_TRUE(lineOnBlank(-1e30f, 5, -1e29f, 5).empty());
  EXPECT_TRUE(lineOnBlank(700, 0, 900, 479).empty());
  // A line far outside and back ends without trouble and paints the visible row.
  const Pixels across = lineOnBlank(-1e9f, 100, 1e9f, 100);
  EXPECT_EQ(across.size(), 640u);
}

TEST(ScreenLine, PixelsAreReplaced) {
  Screen s;
  s.drawLine(0, 3, 20, 3, 9);
  // Colour 0 is painted like the others and erases what it crosses.
  s.drawLine(10, 0, 10, 6, 0);
  EXPECT_EQ(s.pixel(9, 3), 9);
  EXPECT_EQ(s.pixel(10, 3), 0);
  s.drawLine(0, 3, 20, 3, 2);
  EXPECT_EQ(s.pixel(10, 3), 2);
}

TEST(ScreenBox, DrawsTheOutlineAndLeavesTheInside) {
  Screen s;
  s.drawLine(11, 12, 13, 12, 6);  // inside, must survive
  s.drawBox(14, 14, 10, 10, 11);  // corners in any order
  Pixels outline;
  // Each pass adds one pixel to all four sides; the corners come up twice and the set keeps one,
  // leaving 16.
  for (int i = 10; i <= 14; ++i) outline.insert({{i, 10}, {i, 14}, {10, i}, {14, i}});
  Pixels inside{{11, 12}, {12, 12}, {13, 12}};
  Pixels all = outline;
  all.insert(inside.begin(), inside.end());
  EXPECT_EQ(painted(s), all);
  for (const auto& [x, y] : outline) EXPECT_EQ(s.pixel(x, y), 11);
  for (const auto& [x, y] : inside) EXPECT_EQ(s.pixel(x, y), 6);
}

TEST(ScreenBox, CornersSharingACoordinatePaintJustTheLine) {
  const struct {
    float x1, y1, x2, y2;
    Pixels pixels;
  } cases[] = {
      {10, 5, 10, 8, {{10, 5}, {10, 6}, {10, 7}, {10, 8}}},
      {3, 7, 6, 7, {{3, 7}, {4, 7}, {5, 7}, {6, 7}}},
      {4, 4, 4, 4, {{4, 4}}},
  };
  for (const auto& c : cases) {
    Screen s;
    s.drawBox(c.x1, c.y1, c.x2, c.y2, 12);
    EXPECT_EQ(painted(s), c.pixels);
  }
  // A long flat box is exactly the line between its corners.
  Screen line, box;
  line.drawLine(65, 22, 565, 22, 7);
  box.drawBox(65, 22, 565, 22, 7);
  EXPECT_EQ(painted(box), painted(line));
  EXPECT_EQ(painted(box).size(), 501u);
}

TEST(ScreenBox, ClippedAtTheScreenEdges) {
  Screen s;
  s.drawBox(630, 470, 650, 490, 10);
  // The right and bottom sides, at 650 and 490, are off the screen and vanish; they are not pulled
  // in to the last column or row.
  Pixels want;
  for (int x = 630; x < 640; ++x) want.insert({x, 470});
  for (int y = 470; y < 480; ++y) want.insert({630, y});
  EXPECT_EQ(painted(s), want);
}

TEST(ScreenBox, RealCornersRoundHalvesToEven) {
  Screen s;
  s.drawBox(12.5f, 2.5f, 15.5f, 5.5f, 10);  // to 12, 2, 16, 6
  EXPECT_EQ(s.pixel(12, 2), 10);
  EXPECT_EQ(s.pixel(16, 6), 10);
  EXPECT_EQ(s.pixel(13, 3), 0);
  // Five pixels a side, with shared corners: 4 * 4 = 16.
  EXPECT_EQ(painted(s).size(), 16u);
}

}  // namespace
}  // namespace runtime
