// The services the program calls (screen, keys, numeric input, clock, tone, random)
// gathered over one Device. Waits present the screen first and then yield the processor.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/device.h"
#include "platform/game_clock.h"
#include "platform/key_queue.h"
#include "platform/key_text.h"
#include "platform/line_input.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/tone_scheduler.h"

namespace platform {

class Platform : public RandomSource, public Speaker {
 public:
  // Holds the whole framebuffer (about 300 KB): create it once, not on a small stack.
  explicit Platform(Device& device);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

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
  // The line editor reads its keys through the platform's own poll and idle.
  class EditorKeys final : public KeySource {
   public:
    explicit EditorKeys(Platform& platform) : platform_(platform) {}
    KeyText pollKey() override { return platform_.pollKey(); }
    void idle() override { platform_.idle(); }

   private:
    Platform& platform_;
  };

  void presentIfChanged();
  void takeDeviceKeys();  // throws ProgramExit{0} when the device asks to quit

  Device& device_;
  Screen screen_;
  KeyQueue keys_;
  GameClock clock_;
  ToneScheduler tones_;
  RandomGenerator random_;
  EditorKeys editorKeys_;
  LineInput lineInput_;
};

}  // namespace platform
