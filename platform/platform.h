// The services the program calls (screen, keys, numeric input, clock, tone, random)
// gathered over one Device. Waits present the screen first and then yield the processor.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/device.h"
#include "platform/key_text.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace platform {

class Platform : public RandomSource, public Speaker {
 public:
  explicit Platform(Device& device);

  Screen& screen();

  // Never waits: presents the screen if it changed, takes the device's pending keys
  // into the type-ahead queue and gives the oldest, or the empty text.
  // Throws ProgramExit{0} when the device asks to quit.
  KeyText pollKey();

  // Yields until the next clock tick or the next input event. Callers poll in a loop:
  //   while ((key = p.pollKey()).empty()) p.idle();
  void idle();

  // Prints the prompt, reads one edited line and returns its number in single precision;
  // refuses other text with "Redo from start" and asks again.
  float inputNumber(std::string_view promptCp852);

  // Seconds since local midnight, advancing once per timer tick.
  float clockSeconds();

  void playTone(int16_t frequency, float durationTicks) override;
  float randomUnit() override;
  void seedRandom(float clockValue);

  // Restores the start-up display mode and ends with status 0 (throws ProgramExit{0}).
  [[noreturn]] void endProgram();

 private:
  // The implementation adds its members (key queue, clock, tone scheduler, random, ...).
};

}  // namespace platform
