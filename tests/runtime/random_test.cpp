// The random source: range, spread and reproducible seeding.
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <array>

namespace runtime {
namespace {

TEST(Random, DrawsStayInTheHalfOpenUnitRangeAndSpreadEvenly) {
  RandomGenerator random;
  random.seed(43199.99f);
  std::array<int, 10> deciles{};
  constexpr int Draws = 1'000'000;
  for (int i = 0; i < Draws; ++i) {
    const float u = random.unit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    // A failed assert above leaves the test, so the index stays within 0 to 9; a draw of exactly
    // 1.0 would give 10, past the array.
    ++deciles[static_cast<size_t>(u * 10.0f)];
  }
  for (int count : deciles) EXPECT_NEAR(count, Draws / 10, 1500);  // about 5 standard deviations
}

TEST(Random, TheSameClockValueGivesTheSameSequence) {
  RandomGenerator a;
  RandomGenerator b;
  b.unit();  // a different past must not matter
  a.seed(1234.56f);
  b.seed(1234.56f);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.unit(), b.unit()) << "draw " << i;
}

TEST(Random, NeighbouringClockValuesGiveDifferentSequences) {
  RandomGenerator a;
  RandomGenerator b;
  a.seed(43200.0f);
  // Floats near 43200 lie 1/256 apart, so this clock value is distinct from the other, about 13
  // steps on.
  b.seed(43200.05f);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.unit() == b.unit() ? 1 : 0;
  EXPECT_LT(same, 3);
}

}  // namespace
}  // namespace runtime
