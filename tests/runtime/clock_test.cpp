// The tick-quantised clock: readings, hundredths, midnight and the next tick deadline.
#include "runtime/game_clock.h"

#include <gtest/gtest.h>

#include "devices/headless/headless_device.h"

namespace runtime {
namespace {

using Time = devices::HeadlessDevice;

TEST(Clock, ReadingHoldsForAWholeTickAndShowsItsStartInHundredths) {
  // Noon falls inside tick 786520, which began at 43199.9989 s.
  const int64_t noon = Time::timeOfDay(12, 0, 0);
  EXPECT_EQ(tickAt(noon), 786520);
  EXPECT_EQ(clockSecondsAt(noon), 43199.99f);
  const int64_t nextTick = tickStartMicros(786521);
  EXPECT_EQ(nextTick, 43'200'053'853);
  EXPECT_EQ(clockSecondsAt(nextTick - 1), 43199.99f);
  EXPECT_EQ(clockSecondsAt(nextTick), 43200.05f);
  EXPECT_EQ(clockSecondsAt(0), 0.0f);
  EXPECT_EQ(clockSecondsAt(tickStartMicros(1)), 0.05f);  // 0.0549 s, truncated
  EXPECT_EQ(clockSecondsAt(Time::timeOfDay(1, 2, 3, 500'000)), 3723.45f);
}

TEST(Clock, DropsToZeroAtMidnightAndTheNextTickDeadlineStopsThere) {
  devices::HeadlessDevice device;
  GameClock clock(device);
  // The day's last tick starts at 86399.997855 s and is cut short by midnight.
  device.setTimeOfDay(Time::timeOfDay(23, 59, 59, 998'000));
  EXPECT_EQ(tickAt(device.microsSinceMidnight()), 1'573'040);
  EXPECT_EQ(clock.clockSeconds(), 86399.99f);  // which single precision holds as 86400
  const int64_t deadline = clock.nextTickDeadline();
  EXPECT_EQ(deadline, device.nowMicros() + 2'000);
  device.advanceTo(deadline - 1);
  EXPECT_EQ(clock.clockSeconds(), 86399.99f);
  device.advanceTo(deadline);
  EXPECT_EQ(clock.clockSeconds(), 0.0f);
  EXPECT_EQ(clock.nextTickDeadline(), deadline + tickStartMicros(1));
}

TEST(Clock, NextTickDeadlineIsWhereTheReadingFirstChanges) {
  devices::HeadlessDevice device;
  GameClock clock(device);
  for (int64_t start : {int64_t{0}, int64_t{7}, int64_t{54'924}, int64_t{1'000'000}}) {
    device.advanceTo(start);
    const float before = clock.clockSeconds();
    const int64_t deadline = clock.nextTickDeadline();
    ASSERT_GT(deadline, device.nowMicros());
    device.advanceTo(deadline - 1);
    EXPECT_EQ(clock.clockSeconds(), before) << start;
    device.advanceTo(deadline);
    EXPECT_GT(clock.clockSeconds(), before) << start;
  }
}

}  // namespace
}  // namespace runtime

namespace runtime {
namespace {

// The pause between generations counts the reading on from its start, over midnight as
// from the day before; its deadline is the first moment that count exceeds the pause.
double elapsedSince(float start, GameClock& clock) {
  const float now = clock.clockSeconds();
  double elapsed = static_cast<double>(now) - start;
  if (now < start) elapsed += 86'400.0;
  return elapsed;
}

TEST(Clock, APauseWakesOnceWhereTheCountFirstPassesIt) {
  for (const int64_t timeOfDay : {Time::timeOfDay(12, 0, 0), Time::timeOfDay(7, 13, 2, 431'007),
                                  Time::timeOfDay(0, 0, 0), Time::timeOfDay(23, 59, 50, 12'000)}) {
    for (const float pause : {0.0f, 5.0f}) {
      devices::HeadlessDevice device;
      device.setTimeOfDay(timeOfDay);
      GameClock clock(device);
      const float start = clock.clockSeconds();
      const int64_t deadline = clock.deadlinePast(start, pause);
      device.advanceTo(deadline - 1);
      EXPECT_LE(elapsedSince(start, clock), pause) << timeOfDay << " pause " << pause;
      device.advanceTo(deadline);
      EXPECT_GT(elapsedSince(start, clock), pause) << timeOfDay << " pause " << pause;
    }
  }
}

TEST(Clock, APauseOverMidnightWakesThereAndThenAtItsEnd) {
  devices::HeadlessDevice device;
  device.setTimeOfDay(Time::timeOfDay(23, 59, 58));
  GameClock clock(device);
  const float start = clock.clockSeconds();
  const int64_t midnight = device.nowMicros() + 2'000'000;
  const int64_t first = clock.deadlinePast(start, 5.0f);
  EXPECT_LE(first, midnight);
  EXPECT_GT(first, midnight - tickStartMicros(1));
  device.advanceTo(first);
  const int64_t second = clock.deadlinePast(start, 5.0f);
  device.advanceTo(second - 1);
  EXPECT_LE(elapsedSince(start, clock), 5.0);
  device.advanceTo(second);
  EXPECT_GT(elapsedSince(start, clock), 5.0);
  EXPECT_LT(second - first, 3'100'000);
}

}  // namespace
}  // namespace runtime
