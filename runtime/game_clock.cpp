// Seconds since midnight in whole timer ticks, and the deadline of the next tick.
#include "runtime/game_clock.h"

#include <algorithm>

namespace runtime {

float clockSecondsAt(int64_t microsSinceMidnight) {
  const int64_t tick = tickAt(microsSinceMidnight);
  // The time of day kept in hundredths, as the system clock reports it.
  const int64_t hundredths = tick * TimerDivisor * 100 / TimerHz;
  const int64_t seconds = hundredths / 100;
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds / 60 % 60;
  const double value = static_cast<double>((hours * 60 + minutes) * 60 + seconds % 60) +
                       static_cast<double>(hundredths % 100) / 100.0;
  return static_cast<float>(value);
}

float GameClock::clockSeconds() { return clockSecondsAt(device_.microsSinceMidnight()); }

int64_t GameClock::nextTickDeadline() {
  const int64_t now = device_.nowMicros();
  const int64_t sinceMidnight = device_.microsSinceMidnight();
  // The last tick of the day is cut short by midnight, where the reading drops to 0.
  const int64_t next = std::min(tickStartMicros(tickAt(sinceMidnight) + 1), MicrosPerDay);
  return now + std::max<int64_t>(next - sinceMidnight, 1);
}

int64_t GameClock::deadlinePast(float start, float seconds) {
  const int64_t now = device_.nowMicros();
  const int64_t sinceMidnight = device_.microsSinceMidnight();
  const auto elapsedAt = [&](int64_t timeOfDay) {
    const float reading = clockSecondsAt(timeOfDay);
    double elapsed = static_cast<double>(reading) - start;
    if (reading < start) elapsed += 86'400.0;
    return elapsed;
  };
  // Start a little before the tick where the reading should pass, then step to it.
  double target = static_cast<double>(start) + seconds;
  if (clockSecondsAt(sinceMidnight) < start) target -= 86'400.0;
  int64_t tick =
      std::max(tickAt(sinceMidnight) + 1, tickAt(static_cast<int64_t>(target * 1e6)) - 1);
  for (;; ++tick) {
    const int64_t at = tickStartMicros(tick);
    if (at >= MicrosPerDay) return now + std::max<int64_t>(MicrosPerDay - sinceMidnight, 1);
    if (elapsedAt(at) > static_cast<double>(seconds))
      return now + std::max<int64_t>(at - sinceMidnight, 1);
  }
}

}  // namespace runtime
