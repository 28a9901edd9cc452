// The two platform services the board needs, as narrow interfaces so the
// board can be tested with nothing but a random source and a tone recorder.
#pragma once

#include <cstdint>

namespace platform {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [0, 1), never 1.
  virtual float randomUnit() = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Frequency in hertz (37 to 32767), duration in timer ticks. Returns while the tone
  // sounds; if an earlier tone is still sounding, first waits for it to end.
  virtual void playTone(int16_t frequency, float durationTicks) = 0;
};

}  // namespace platform
