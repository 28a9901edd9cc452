// The tone the engine sounds after a step that leaves no live cell, as a narrow interface
// so the board can be tested with nothing but a tone recorder.
#pragma once

#include <cstdint>

namespace life {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Frequency in hertz (37 to 32767), duration in timer ticks. Returns while the tone
  // sounds; if an earlier tone is still sounding, first waits for it to end.
  virtual void playTone(int16_t frequency, float durationTicks) = 0;
};

}  // namespace life
