// Keeps track of the tone that sounds, so a new tone can wait for the end of the last.
#pragma once

#include <cstdint>

namespace runtime {

class ToneTiming {
 public:
  // Timer ticks to microseconds (nearest, halves to even). Negative or NaN gives 0;
  // more than 65535 ticks (about an hour) is held at 65535.
  static int64_t durationMicros(float durationTicks);
  // Tones outside 37 to 32767 Hz, or of no duration, are not sounded.
  static bool soundable(int frequency, int64_t durationMicros);

  // Monotonic time at which the last started tone ends.
  int64_t endMicros() const { return end_; }
  bool sounding(int64_t nowMicros) const { return nowMicros < end_; }
  void started(int64_t nowMicros, int64_t durationMicros) { end_ = nowMicros + durationMicros; }

 private:
  int64_t end_ = 0;
};

}  // namespace runtime
