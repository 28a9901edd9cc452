// The narrow device under the runtime: a window (or a test double) that shows the
// framebuffer, delivers input events, tells the time, sleeps and sounds tones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/input_event.h"

namespace runtime {

class Screen;

// The deadline of a wait that only an input event ends.
inline constexpr int64_t NoDeadline = INT64_MAX;

// The board on the screen, as text for a screenshot to save beside the picture, and
// whether the key 0 reloads a pattern there (a touch screen offers it only then).
class ShownBoard {
 public:
  virtual ~ShownBoard() = default;
  virtual std::string text() const = 0;
  virtual bool reloadsPattern() const { return false; }
};

// What the program waits for: any key (help screen, chart, end screen), a typed line (the
// probability prompt), the board's keys while the board runs on its own, or the board's keys
// with the 5-second pause on, or the board's keys with the board held (Pause): nothing
// advances but by a key. A touch screen offers the matching controls; a window says that
// the pause or the hold is on and lets the screensaver come while nothing moves.
enum class KeyWait { AnyKey, Line, BoardKeys, PausedBoardKeys, HeldBoardKeys };

class Device {
 public:
  virtual ~Device() = default;

  // Show the screen as it stands. Called only when the screen changed since the last call;
  // screen.dirtyRects() tells which pixels changed.
  virtual void present(const Screen& screen) = 0;

  // Takes pending window events; returns true and the oldest input event when one waits.
  virtual bool nextInput(InputEvent& event) = 0;

  // Monotonic time in microseconds, for sleeping and for tone ends.
  virtual int64_t nowMicros() = 0;

  // Local time of day in microseconds since midnight (0 to 86'399'999'999).
  virtual int64_t microsSinceMidnight() = 0;

  // Sleeps until nowMicros() >= deadline or an input event arrives, whichever comes first;
  // NoDeadline sleeps until an input event. Yields the processor.
  virtual void waitUntil(int64_t deadlineMicros) = 0;

  // Starts a square wave; returns at once.
  virtual void startTone(int frequency, int64_t durationMicros) = 0;

  // Told when the program starts waiting for another kind of input or leaves the board:
  // `board` is the board while it is shown (a screenshot then also saves board->text()),
  // null elsewhere. Keyboards and devices without screenshots ignore it.
  virtual void waitingFor(KeyWait wait, const ShownBoard* board) {
    (void)wait;
    (void)board;
  }

  // A problem the user should see, one line without a line end (on stderr, and where
  // there is a window in its title for a few seconds).
  virtual void reportProblem(std::string_view line) { (void)line; }
  // A passing notice, one line, that changes nothing on the screen: in the window's title
  // (the page's note line) for a few seconds. Devices without either ignore it.
  virtual void showNotice(std::string_view line) { (void)line; }
};

// Thrown by Runtime::endProgram (status 0) and when the device reports Quit (with its
// status); the program's run catches it and returns the status.
struct ProgramExit {
  int status = 0;
};

}  // namespace runtime
