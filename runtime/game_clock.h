// The program's clock: seconds since midnight that advance once per timer tick,
// and when the next tick comes on the device's monotonic clock.
#pragma once

#include <cstdint>

#include "runtime/device.h"

namespace runtime {

// The timer runs at 1193180 / 65536 ticks a second (about 18.2).
inline constexpr int64_t TimerHz = 1'193'180;
inline constexpr int64_t TimerDivisor = 65'536;
inline constexpr int64_t MicrosPerDay = 86'400'000'000;

// Whole ticks since midnight at this time of day.
constexpr int64_t tickAt(int64_t microsSinceMidnight) {
  return microsSinceMidnight * TimerHz / (TimerDivisor * 1'000'000);
}
// First microsecond since midnight that lies in the given tick.
constexpr int64_t tickStartMicros(int64_t tick) {
  const int64_t scaled = tick * TimerDivisor * 1'000'000;
  return (scaled + TimerHz - 1) / TimerHz;
}
// The clock reading at a time of day: the start of its tick, truncated to hundredths.
float clockSecondsAt(int64_t microsSinceMidnight);

class GameClock {
 public:
  explicit GameClock(Device& device) : device_(device) {}

  float clockSeconds();
  // Monotonic time (device.nowMicros) at which the clock reading changes next;
  // midnight counts as a change.
  int64_t nextTickDeadline();
  // Monotonic time at which the clock reading, counted on from `start` (over midnight as
  // from the previous day), first exceeds start + seconds; or midnight, if that comes first.
  int64_t deadlinePast(float start, float seconds);

 private:
  Device& device_;
};

}  // namespace runtime
