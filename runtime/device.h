// The narrow device under the runtime: a window (or a test double) that shows the
// framebuffer, delivers key texts, tells the time, sleeps and sounds tones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/key_text.h"

namespace runtime {

class Screen;

// The deadline of a wait that only an input event ends.
inline constexpr int64_t NoDeadline = INT64_MAX;

// The board as text, for a screenshot to save beside the picture.
class BoardText {
 public:
  virtual ~BoardText() = default;
  virtual std::string text() const = 0;
};

// What the program waits for: any key (help screen, chart, end screen), a typed line (the
// probability prompt), the board's keys while the board runs on its own, or the board's keys
// with the 5-second pause on. A touch screen offers the matching controls; a window says
// that the pause is on and lets the screensaver come while nothing moves.
enum class KeyWait { AnyKey, Line, BoardKeys, PausedBoardKeys };

class Device {
 public:
  virtual ~Device() = default;

  // Show the screen as it stands. Called only when the screen changed since the last call;
  // screen.dirtyRects() tells which pixels changed.
  virtual void present(const Screen& screen) = 0;

  // Takes pending window events; returns true and one key text when a key is waiting.
  virtual bool nextKey(KeyText& key) = 0;

  // Monotonic time in microseconds, for sleeping and for tone ends.
  virtual int64_t nowMicros() = 0;

  // Local time of day in microseconds since midnight (0 to 86'399'999'999).
  virtual int64_t microsSinceMidnight() = 0;

  // Sleeps until nowMicros() >= deadline or an input event arrives, whichever comes first;
  // NoDeadline sleeps until an input event. Yields the processor.
  virtual void waitUntil(int64_t deadlineMicros) = 0;

  // Starts a square wave; returns at once.
  virtual void startTone(int frequency, int64_t durationMicros) = 0;

  // True once the user closed the window or the process was asked to stop.
  virtual bool quitRequested() = 0;

  // Files dropped on the window: the board screen takes them, other screens do not. The
  // program says which screen is up: `board` is set while the board is shown (a screenshot
  // then also saves board->text()) and null elsewhere, where a drop is refused by the
  // device with one line. Devices without windows or files keep the defaults.
  virtual void setBoardShown(const BoardText* board) { (void)board; }
  // True and the path of the oldest file dropped on the board screen and not yet taken.
  virtual bool nextDroppedFile(std::string& path) {
    (void)path;
    return false;
  }
  // A problem the user should see, one line without a line end (on stderr, and where
  // there is a window in its title for a few seconds).
  virtual void reportProblem(std::string_view line) { (void)line; }

  // Told when the program starts waiting for another kind of input; keyboards ignore it.
  virtual void waitingFor(KeyWait wait) { (void)wait; }
};

// Thrown by Runtime::endProgram (status 0) and when the device asks to quit; the
// program's run catches it and returns the status.
struct ProgramExit {
  int status = 0;
};

}  // namespace runtime
