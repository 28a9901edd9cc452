// Reading key scripts and playing them into the program on the headless device.
#include "devices/headless/key_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <utility>

#include "runtime/game_clock.h"
#include "runtime/key_codes.h"
#include "runtime/screen.h"

namespace devices {

using runtime::KeyText;

// Names match exactly, upper and lower case included, and the table is tried before the single
// characters. Anything else gives nullopt, which parseKeyScript turns into an error.
std::optional<KeyText> namedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    KeyText key;
  };
  namespace k = runtime::keycodes;
  static constexpr Named names[] = {
      {"Enter", KeyText::character(k::Enter)},
      {"Space", KeyText::character(' ')},
      {"Escape", KeyText::character(k::Escape)},
      {"Backspace", KeyText::character(k::Backspace)},
      {"Tab", KeyText::character(k::Tab)},
      {"F1", KeyText::scanCode(k::functionKey(1))},
      {"F2", KeyText::scanCode(k::functionKey(2))},
      {"F3", KeyText::scanCode(k::functionKey(3))},
      {"F4", KeyText::scanCode(k::functionKey(4))},
      {"F5", KeyText::scanCode(k::functionKey(5))},
      {"F6", KeyText::scanCode(k::functionKey(6))},
      {"F7", KeyText::scanCode(k::functionKey(7))},
      {"F8", KeyText::scanCode(k::functionKey(8))},
      {"F9", KeyText::scanCode(k::functionKey(9))},
      {"F10", KeyText::scanCode(k::functionKey(10))},
      {"F11", KeyText::scanCode(k::functionKey(11))},
      {"F12", KeyText::scanCode(k::functionKey(12))},
      {"Home", KeyText::scanCode(k::Home)},
      {"Up", KeyText::scanCode(k::Up)},
      {"PageUp", KeyText::scanCode(k::PageUp)},
      {"Left", KeyText::scanCode(k::Left)},
      {"Right", KeyText::scanCode(k::Right)},
      {"End", KeyText::scanCode(k::End)},
      {"Down", KeyText::scanCode(k::Down)},
      {"PageDown", KeyText::scanCode(k::PageDown)},
      {"Insert", KeyText::scanCode(k::Insert)},
      {"Delete", KeyText::scanCode(k::Delete)},
  };

  for (const auto& n : names) {
    if (n.name == name) return n.key;
  }
  // One visible ASCII character stands for itself, so "a" is the key a. The blank is outside this
  // range and has to be written as Space.
  if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7f)
    return KeyText::character(static_cast<uint8_t>(name[0]));
  return std::nullopt;
}

namespace {

// Dots, slashes and blanks are refused along with everything else outside the ASCII letters,
// digits, _ and -.
bool validName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A whole decimal number from `low` to `high`, nothing before or after it.
bool readNumber(std::string_view text, int low, int high, int& number) {
  // from_chars skips no blanks and takes a minus but no plus, so "-5" reads and "+5" or " 5" does
  // not. A value too large for int comes back as an error. `number` may be changed even when the
  // result is false: "12x" leaves 12 in it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() &&
         number >= low && number <= high;
}

// "X Y" within the largest screen, or "off".
bool readPlace(std::string_view text, runtime::PointerPlace& place) {
  if (text == "off") {
    place = runtime::PointerPlace::off();
    return true;
  }
  const auto space = text.find(' ');
  if (space == std::string_view::npos) return false;
  int x = 0, y = 0;
  // The text is split at the first space only. With two spaces between the numbers, as in "3  4",
  // the second part starts with a blank and is refused.
  if (!readNumber(text.substr(0, space), 0, runtime::MaxScreenWidth - 1, x) ||
      !readNumber(text.substr(space + 1), 0, runtime::MaxScreenHeight - 1, y))
    return false;
  place = runtime::PointerPlace::at(x, y);
  return true;
}

// Leaves `button` as it was when the name is neither left nor right.
bool readButton(std::string_view name, runtime::PointerButton& button) {
  if (name == "left") {
    button = runtime::PointerButton::Left;
  } else if (name == "right") {
    button = runtime::PointerButton::Right;
  } else {
    return false;
  }
  return true;
}

// The pointer steps: "press BUTTON X Y", "release BUTTON X Y", "move X Y".
std::string readPointer(std::string_view word, std::string_view rest, runtime::InputEvent& event) {
  using Kind = runtime::InputEvent::Kind;
  runtime::PointerButton button = runtime::PointerButton::None;
  // A move has no button: it keeps None and its whole text is the place.
  if (word != "move") {
    const auto space = rest.find(' ');
    if (!readButton(rest.substr(0, space), button))
      return std::string(word) + " needs the button left or right";
    // "press left" with nothing after it leaves an empty place, which readPlace refuses, so the
    // user is told about the place and not the button.
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  }
  runtime::PointerPlace place;
  if (!readPlace(rest, place))
    return std::string(word) + " needs a place X Y within 640 x 480, or off";
  const Kind kind = word == "move"    ? Kind::PointerMove
                    : word == "press" ? Kind::PointerPress
                                      : Kind::PointerRelease;
  event = runtime::InputEvent::pointer(kind, button, place);
  return {};
}

}  // namespace

std::string parseKeyScript(std::istream& in, std::vector<ScriptStep>& steps) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Takes off the carriage return of a CRLF line. "type" keeps its trailing characters, so it
    // would otherwise refuse such a line as unprintable.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view text(line);
    const auto first = text.find_first_not_of(" \t");
    // Blank lines and comments are skipped but still counted, so the number in a message matches
    // the line in the script.
    if (first == std::string_view::npos || text[first] == '#') continue;
    text.remove_prefix(first);
    // Only one space separates the word from its text; a second one belongs to the text, so "type
    // a" types a blank and then a.
    const auto space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    // Only "type" keeps its text exactly as written, trailing blanks included.
    if (word != "type") {
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    }
    const std::string where = "line " + std::to_string(number) + ": ";
    ScriptStep step;
    if (word == "key") {
      const auto key = namedKey(rest);
      if (!key) return where + "unknown key '" + std::string(rest) + "'";
      step.input = runtime::InputEvent::ofKey(*key);
      steps.push_back(step);
    } else if (word == "type") {
      if (rest.empty()) return where + "type needs a text";
      // Each character becomes a step of its own, and takeSteps releases one input step at a time,
      // so a long text is spread over many waits and does not fill the key queue at once.
      for (char c : rest) {
        if (c < ' ' || c >= 0x7f) return where + "type takes printable ASCII only";
        step.input = runtime::InputEvent::ofKey(KeyText::character(static_cast<uint8_t>(c)));
        steps.push_back(step);
      }
    } else if (word == "press" || word == "move" || word == "release") {
      if (std::string error = readPointer(word, rest, step.input); !error.empty())
        return where + error;
      steps.push_back(step);
    } else if (word == "wheel") {
      int wheelSteps = 0;
      if (!readNumber(rest, -100, 100, wheelSteps))
        return where + "wheel needs a step count from -100 to 100";
      step.input = runtime::InputEvent::wheel(wheelSteps);
      steps.push_back(step);
    } else if (word == "pause") {
      if (!rest.empty()) return where + "pause takes nothing more";
      step.input = runtime::InputEvent::pause();
      steps.push_back(step);
    } else if (word == "run") {
      char* end = nullptr;
      // strtoll needs a terminated string, which a string_view into the line is not.
      const std::string value(rest);
      // strtoll sets errno on overflow but does not clear it on success, so an old value would
      // look like a bad number.
      errno = 0;
      const long long ticks = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || ticks < 0 || ticks > 1'000'000) {
        return where + "run needs a tick count from 0 to 1000000";
      }
      step.kind = ScriptStep::Kind::Run;
      step.ticks = ticks;
      steps.push_back(step);
    } else if (word == "snap") {
      if (!validName(rest)) return where + "snap needs a name of letters, digits, _ and -";
      step.kind = ScriptStep::Kind::Snap;
      step.name = std::string(rest);
      steps.push_back(step);
    } else {
      return where + "unknown step '" + std::string(word) + "'";
    }
  }
  return {};
}

// The same device is passed to the wrapper, which forwards the program's calls, and kept as
// headless_, through which the player sends input and sets the stop time.
ScriptPlayer::ScriptPlayer(HeadlessDevice& headless, const std::vector<ScriptStep>& steps,
                           SnapHandler onSnap)
    : DeviceWrapper(headless), headless_(headless), steps_(steps), onSnap_(std::move(onSnap)) {}

// The program's own waits drive the script. With a run ending at 1000, waits until 400 and 1000
// belong to it; a following wait until 1400 ends the run and takes the next steps before any
// waiting is done.
void ScriptPlayer::waitUntil(int64_t deadlineMicros) {
  // A run ends at the last wait that would not pass its end, so "run N" on a board
  // with no pause shows N more generations.
  if (running_ && deadlineMicros > runUntil_) {
    // The stop time set for the run has to go too, or the headless device would go on waiting
    // after the last step and not throw HeadlessStop.
    running_ = false;
    headless_.clearStop();
  }
  if (!running_) takeSteps();
  // A run's clock stops at its end: a longer wait (the pause, a key alone) is cut there, so
  // the next wait finds the run over.
  if (running_) deadlineMicros = std::min(deadlineMicros, runUntil_);
  // With no key released and no run under way, the headless device stops the program.
  DeviceWrapper::waitUntil(deadlineMicros);
}

// Goes through the steps until one gives the program something to do: an input or a run returns, a
// snap carries on. For "key a, snap one, key b" the first wait sends a; the next takes the snap,
// with a already handled if the program polled in between, and then sends b. When no steps are
// left nothing is sent and running_ stays false.
void ScriptPlayer::takeSteps() {
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::Snap:
        // A missing handler counts as a failed snap, just as one that returns false. The script
        // goes on either way, and snapFailed_ stays set.
        if (onSnap_ && onSnap_(step.name)) {
          ++snaps_;
        } else {
          snapFailed_ = true;
        }
        break;
      // The input is due at the current virtual time, so the wait that follows returns at once and
      // the program can poll for it.
      case ScriptStep::Kind::Input: headless_.sendInputAfter(step.input, 0); return;
      case ScriptStep::Kind::Run:
        running_ = true;
        // Counted from the clock as it stands now, not from the planned end of the run before,
        // which may lie later: that run ends at the last wait that fitted into it.
        runUntil_ = headless_.nowMicros() + runtime::tickStartMicros(step.ticks);
        // Keeps the headless device from stopping while the clock runs with no key left.
        headless_.stopAt(std::numeric_limits<int64_t>::max());
        return;
    }
  }
}

KeyScriptReplay::KeyScriptReplay(const std::vector<ScriptStep>& steps, int64_t timeOfDay,
                                 ScriptPlayer::SnapHandler onSnap)
    : player_(headless_, steps, std::move(onSnap)) {
  // Without this the device only counts frames, and lastFrame() would have no picture for a snap.
  headless_.keepFrames(true);
  headless_.setTimeOfDay(timeOfDay);
  // The runtime is given the player and not the headless device itself: only then do the program's
  // waits pass through ScriptPlayer::waitUntil and move the script on.
  runtime_ = std::make_unique<runtime::Runtime>(player_);
}

// A normal return and a ProgramExit both set `ended` and the status. HeadlessStop sets neither,
// which lets the caller tell a program that finished from one still waiting when the script ran
// out. Other exceptions pass through to the caller.
KeyScriptReplay::Outcome KeyScriptReplay::run(
    const std::function<int(runtime::Runtime&)>& program) {
  Outcome outcome;
  try {
    outcome.status = program(*runtime_);
    outcome.ended = true;
  } catch (const runtime::ProgramExit& exit) {
    outcome.status = exit.status;
    outcome.ended = true;
  } catch (const HeadlessStop&) {
    // The script ran out while the program waited: the screen stays as it is.
  }
  return outcome;
}

}  // namespace devices
