// Key scripts: a person's session written one step a line, read into steps and played
// into the program on the headless device, each step when the program waits, as a person
// acts once the screen has settled. The replay tool and the recorded-session tests use it.
//
// Script, one step a line (a line starting with '#' is a comment):
//   key NAME    one key: a single character, or Enter Space Escape Backspace Tab, F1-F12,
//               Up Down Left Right Home End PageUp PageDown Insert Delete
//   type TEXT   every character of TEXT (printable ASCII) as a key of its own
//   press BUTTON X Y    the pointer's button (left or right) pressed at pixel (X, Y) of the
//                       screen (0 to 639, 0 to 479); "off" for X Y: off the picture
//   move X Y            the pointer moved to (X, Y), or "off"
//   release BUTTON X Y  the button let go at (X, Y), or "off"
//   wheel STEPS         the wheel turned by STEPS (-100 to 100, positive away from the user)
//   pause               the Pause key
//   run TICKS   lets the clock run for up to that many timer ticks before the next step
//   snap NAME   marks the screen as it stands now (NAME: letters, digits, _ and -)
// The clock stands still but for "run" steps, so the random fill's seed is the time of
// day the replay starts at. A tone wait is a wait too, so a second tone needs a run step
// before it. The replay ends when the script has run out and the program waits again, or
// when the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/headless/headless_device.h"
#include "runtime/device_wrapper.h"
#include "runtime/input_event.h"
#include "runtime/key_text.h"
#include "runtime/runtime.h"

namespace devices {

struct ScriptStep {
  enum class Kind { Input, Run, Snap } kind = Kind::Input;
  runtime::InputEvent input;  // a key, the pointer, the wheel or Pause
  int64_t ticks = 0;
  std::string name;
};

// The key a script names ("Enter", "F1", "q"), or none.
std::optional<runtime::KeyText> namedKey(std::string_view name);

// Appends the script's steps; returns an error text naming the line, or empty when the
// script is sound.
std::string parseKeyScript(std::istream& in, std::vector<ScriptStep>& steps);

// The headless device with the steps fed in as the program waits. A snap step calls the
// handler with its name; the handler returns false when it could not keep the screen.
class ScriptPlayer final : public runtime::DeviceWrapper {
 public:
  using SnapHandler = std::function<bool(const std::string& name)>;

  ScriptPlayer(HeadlessDevice& headless, const std::vector<ScriptStep>& steps, SnapHandler onSnap);

  bool snapFailed() const { return snapFailed_; }
  int snapsTaken() const { return snaps_; }

  void waitUntil(int64_t deadlineMicros) override;

 private:
  void takeSteps();

  HeadlessDevice& headless_;
  const std::vector<ScriptStep>& steps_;
  SnapHandler onSnap_;
  size_t next_ = 0;
  bool running_ = false;
  int64_t runUntil_ = 0;
  bool snapFailed_ = false;
  int snaps_ = 0;
};

// A whole replay: the headless device at a time of day, the player over it and the
// runtime over the player, made before the program starts.
class KeyScriptReplay {
 public:
  struct Outcome {
    bool ended = false;  // false: the script ran out while the program waited
    int status = 0;
  };

  KeyScriptReplay(const std::vector<ScriptStep>& steps, int64_t timeOfDay,
                  ScriptPlayer::SnapHandler onSnap);

  // Runs the program until it ends or the script has run out.
  Outcome run(const std::function<int(runtime::Runtime&)>& program);

  HeadlessDevice& headless() { return headless_; }
  const ScriptPlayer& player() const { return player_; }
  runtime::Runtime& runtime() { return *runtime_; }

 private:
  HeadlessDevice headless_;
  ScriptPlayer player_;
  std::unique_ptr<runtime::Runtime> runtime_;
};

}  // namespace devices
