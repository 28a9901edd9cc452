// The pace of the running board: the wheel's steps up and down, from the steps and from
// paces between them, and what the title says.
#include "app/pace.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Pace, TheWheelWalksTheStepsBothWaysAndStopsAtTheEnds) {
  const Pace steps[] = {Pace::perSecond(1),  Pace::perSecond(2),   Pace::perSecond(5),
                        Pace::perSecond(10), Pace::tick(),         Pace::perSecond(30),
                        Pace::perSecond(60), Pace::perSecond(120), Pace::fastest()};
  constexpr int Count = sizeof steps / sizeof steps[0];
  for (int i = 0; i + 1 < Count; ++i) {
    EXPECT_EQ(steps[i].faster(), steps[i + 1]) << i;
    EXPECT_EQ(steps[i + 1].slower(), steps[i]) << i;
  }
  EXPECT_EQ(Pace::fastest().faster(), Pace::fastest());
  EXPECT_EQ(Pace::perSecond(1).slower(), Pace::perSecond(1));
}

TEST(Pace, APaceBetweenStepsGoesToTheNearestStepThatWay) {
  struct Case {
    Pace from, faster, slower;
  };
  const Case cases[] = {
      {Pace::perSecond(3), Pace::perSecond(5), Pace::perSecond(2)},
      // 18 is just below a tick (18.2 a second), 19 just above it.
      {Pace::perSecond(18), Pace::tick(), Pace::perSecond(10)},
      {Pace::perSecond(19), Pace::perSecond(30), Pace::tick()},
      {Pace::perSecond(1000), Pace::fastest(), Pace::perSecond(120)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.faster(), c.faster) << c.from.describe();
    EXPECT_EQ(c.from.slower(), c.slower) << c.from.describe();
  }
}

TEST(Pace, IntervalsAndTitles) {
  EXPECT_EQ(Pace::perSecond(5).intervalMicros(), 200'000);
  EXPECT_EQ(Pace::perSecond(1000).intervalMicros(), 1'000);
  EXPECT_EQ(Pace::perSecond(1).describe(), "pace: 1 generation a second");
  EXPECT_EQ(Pace::perSecond(60).describe(), "pace: 60 generations a second");
  EXPECT_EQ(Pace::tick().describe(), "pace: one generation a clock tick (18.2 a second)");
  EXPECT_EQ(Pace::fastest().describe(), "pace: as fast as it goes");
}

}  // namespace
}  // namespace app
