// The runtime the program stands on (screen, keys, numeric input, clock, tone, random)
// gathered over one Device. Waits present the screen first and then yield the processor.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/device.h"
#include "runtime/game_clock.h"
#include "runtime/input_event.h"
#include "runtime/key_queue.h"
#include "runtime/key_text.h"
#include "runtime/line_input.h"
#include "runtime/random.h"
#include "runtime/screen.h"
#include "runtime/tone_timing.h"

namespace runtime {

class Runtime {
 public:
  // Holds the whole framebuffer (about 300 KB): create it once, not on a small stack.
  explicit Runtime(Device& device);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Screen& screen();

  // Never waits: presents the screen if it changed, takes the device's pending input (keys
  // into the type-ahead queue, other events to the listener) and gives the oldest key, or
  // the empty text. Throws ProgramExit with the device's status when it reports Quit.
  KeyText pollKey();
  // pollKey in two halves: presents the screen and takes the device's pending input, then
  // gives the oldest queued key without taking more. Between them the caller can decide to
  // leave the keys queued (while the pointer draws on the board).
  void takeInput();
  KeyText nextQueuedKey();

  // Presents the screen at most once in `micros` in pollKey and takeInput (0: each time it
  // changed), for a board that steps faster than a display shows frames; every idle still
  // presents what is pending first.
  void presentAtMostEvery(int64_t micros) { presentInterval_ = micros; }

  // Yields until the next clock tick or the next input event. Callers poll in a loop:
  //   while ((key = p.pollKey()).empty()) p.idle();
  void idle();
  // Yields until the next input event only: for screens where nothing happens before a key.
  void idleUntilKey();
  // Yields until the clock reading has gone more than `seconds` past `start` (as the pause
  // between generations counts it) or the next input event.
  void idleUntilClockPast(float start, float seconds);
  // Yields until the monotonic time (nowMicros) reaches the deadline or the next input event.
  void idleUntilMicros(int64_t deadlineMicros);
  // The device's monotonic time in microseconds, for a pace of its own beside the clock.
  int64_t nowMicros() { return device_.nowMicros(); }

  // Tells the device what the program waits for next and the board while it is shown (see
  // Device::waitingFor), when either changed.
  void expectKeys(KeyWait wait, const ShownBoard* board = nullptr);

  // Who takes the input events that are not keys (pointer, wheel, Pause, dropped files);
  // without a listener they are dropped.
  void setInputListener(InputListener* listener) { listener_ = listener; }

  // Prints the prompt, reads one edited line and returns its number in single precision;
  // refuses other text with "Redo from start" and asks again.
  float inputNumber(std::string_view promptCp852);

  // Seconds since local midnight, advancing once per timer tick.
  float clockSeconds();

  // Frequency in hertz, duration in timer ticks; waits out a tone that still sounds first.
  void playTone(int16_t frequency, float durationTicks);
  float randomUnit();
  void seedRandom(float clockValue);

  // One line for the user (see Device::reportProblem).
  void reportProblem(std::string_view line) { device_.reportProblem(line); }
  void showNotice(std::string_view line) { device_.showNotice(line); }

  // Restores the start-up display mode and ends with status 0 (throws ProgramExit{0}).
  [[noreturn]] void endProgram();

 private:
  // The line editor reads its keys through the runtime's own poll and idle.
  class EditorKeys final : public KeySource {
   public:
    explicit EditorKeys(Runtime& runtime) : runtime_(runtime) {}
    KeyText pollKey() override { return runtime_.pollKey(); }
    void idle() override { runtime_.idleUntilKey(); }

   private:
    Runtime& runtime_;
  };

  void presentIfChanged();
  void presentIfDue();     // presentIfChanged, at most once a presentInterval_
  void takeDeviceInput();  // throws ProgramExit when the device reports Quit

  Device& device_;
  Screen screen_;
  KeyQueue keys_;
  GameClock clock_;
  ToneTiming tones_;
  RandomGenerator random_;
  EditorKeys editorKeys_;
  LineInput lineInput_;
  InputListener* listener_ = nullptr;
  InputEvent input_;  // reused, so a poll allocates nothing
  int keyWait_ = -1;  // the KeyWait the device was told last; none yet
  const ShownBoard* board_ = nullptr;
  bool reloads_ = false;  // the board's reloadsPattern() when the device was last told
  int64_t presentInterval_ = 0;
  int64_t lastPresent_ = INT64_MIN;
};

}  // namespace runtime
