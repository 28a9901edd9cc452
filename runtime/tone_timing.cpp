// Tone durations in microseconds and the range of tones the speaker sounds.
#include "runtime/tone_timing.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_clock.h"

namespace runtime {

int64_t ToneTiming::durationMicros(float durationTicks) {
  if (!(durationTicks > 0.0f)) return 0;
  const double ticks = std::min(static_cast<double>(durationTicks), 65535.0);
  return std::llrint(ticks * static_cast<double>(TimerDivisor) * 1e6 /
                     static_cast<double>(TimerHz));
}

bool ToneTiming::soundable(int frequency, int64_t durationMicros) {
  return frequency >= 37 && frequency <= 32767 && durationMicros > 0;
}

}  // namespace runtime
