// life_replay: runs the real program on the headless device from a key script and writes
// what the screen shows (the last frame, and one at every "snap" line) as PNG or raw
// palette bytes. The browser test replays the same script and compares its canvas.
//
// Script, one step a line (a line starting with '#' is a comment):
//   key NAME    one key: a single character, or Enter Space Escape Backspace Tab, F1-F12,
//               Up Down Left Right Home End PageUp PageDown Insert Delete
//   type TEXT   every character of TEXT (printable ASCII) as a key of its own
//   run TICKS   lets the clock run for up to that many timer ticks before the next step
//   snap NAME   writes the frame the screen shows now to DIR/NAME.png or DIR/NAME.raw
// The clock stands still but for "run" steps, so the random fill's seed is the --time
// given (default 12:00:00): a step comes whenever the program waits, as a person acts once
// the screen has settled (a tone wait too, so a second tone needs a run step before it).
// The run ends when the script has run out and the program waits again, or at its end.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "devices/headless_device.h"
#include "devices/palette_png.h"
#include "runtime/device.h"
#include "runtime/game_clock.h"
#include "runtime/key_text.h"
#include "runtime/runtime.h"
#include "runtime/screen.h"

namespace {

using runtime::KeyText;

struct Step {
  enum class Kind { Key, Run, Snap } kind = Kind::Key;
  KeyText key;
  int64_t ticks = 0;
  std::string name;
};

struct Options {
  std::string scriptPath;
  std::string outPath;   // final frame; empty: none
  std::string snapDir = ".";
  bool png = true;
  int64_t timeOfDay = devices::HeadlessDevice::timeOfDay(12, 0, 0);
};

std::optional<KeyText> namedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    KeyText key;
  };
  static constexpr Named names[] = {
      {"Enter", KeyText::character(13)},  {"Space", KeyText::character(' ')},
      {"Escape", KeyText::character(27)}, {"Backspace", KeyText::character(8)},
      {"Tab", KeyText::character(9)},     {"F1", KeyText::scanCode(59)},
      {"F2", KeyText::scanCode(60)},      {"F3", KeyText::scanCode(61)},
      {"F4", KeyText::scanCode(62)},      {"F5", KeyText::scanCode(63)},
      {"F6", KeyText::scanCode(64)},      {"F7", KeyText::scanCode(65)},
      {"F8", KeyText::scanCode(66)},      {"F9", KeyText::scanCode(67)},
      {"F10", KeyText::scanCode(68)},     {"F11", KeyText::scanCode(133)},
      {"F12", KeyText::scanCode(134)},    {"Home", KeyText::scanCode(71)},
      {"Up", KeyText::scanCode(72)},      {"PageUp", KeyText::scanCode(73)},
      {"Left", KeyText::scanCode(75)},    {"Right", KeyText::scanCode(77)},
      {"End", KeyText::scanCode(79)},     {"Down", KeyText::scanCode(80)},
      {"PageDown", KeyText::scanCode(81)}, {"Insert", KeyText::scanCode(82)},
      {"Delete", KeyText::scanCode(83)},
  };
  for (const auto& n : names) {
    if (n.name == name) return n.key;
  }
  if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7f) return KeyText::character(static_cast<uint8_t>(name[0]));
  return std::nullopt;
}

bool validName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Returns an error text, or empty when the script is sound.
std::string parseScript(std::istream& in, std::vector<Step>& steps) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view text(line);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] == '#') continue;
    text.remove_prefix(first);
    const auto space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    // Only "type" keeps its text exactly as written, trailing blanks included.
    if (word != "type") {
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    }
    const std::string where = "line " + std::to_string(number) + ": ";
    Step step;
    if (word == "key") {
      const auto key = namedKey(rest);
      if (!key) return where + "unknown key '" + std::string(rest) + "'";
      step.key = *key;
      steps.push_back(step);
    } else if (word == "type") {
      if (rest.empty()) return where + "type needs a text";
      for (char c : rest) {
        if (c < ' ' || c >= 0x7f) return where + "type takes printable ASCII only";
        step.key = KeyText::character(static_cast<uint8_t>(c));
        steps.push_back(step);
      }
    } else if (word == "run") {
      char* end = nullptr;
      const std::string value(rest);
      errno = 0;
      const long long ticks = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || ticks < 0 || ticks > 1'000'000) {
        return where + "run needs a tick count from 0 to 1000000";
      }
      step.kind = Step::Kind::Run;
      step.ticks = ticks;
      steps.push_back(step);
    } else if (word == "snap") {
      if (!validName(rest)) return where + "snap needs a name of letters, digits, _ and -";
      step.kind = Step::Kind::Snap;
      step.name = std::string(rest);
      steps.push_back(step);
    } else {
      return where + "unknown step '" + std::string(word) + "'";
    }
  }
  return {};
}

// Writes palette indices as a palette PNG (the default palette) or as raw bytes.
bool writeFrame(const std::string& path, bool png, const std::vector<uint8_t>& frame, int width, int height) {
  if (frame.size() != static_cast<size_t>(width) * static_cast<size_t>(height) || width <= 0) {
    std::cerr << "life_replay: no frame was shown, nothing written to " << path << "\n";
    return false;
  }
  if (png) {
    std::string error;
    if (devices::writePalettePng(path.c_str(), frame.data(), width, height, runtime::DefaultPalette, error)) return true;
    std::cerr << "life_replay: " << path << ": " << error << "\n";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
  out.close();
  if (!out) {
    std::cerr << "life_replay: cannot write " << path << "\n";
    return false;
  }
  return true;
}

// The headless device with the script fed in as the program waits. Every wait of the
// program is a moment when the screen has settled: the next step happens then.
class ReplayDevice final : public runtime::Device {
 public:
  ReplayDevice(devices::HeadlessDevice& inner, const std::vector<Step>& steps, const Options& options)
      : inner_(inner), steps_(steps), options_(options) {}

  bool failed() const { return failed_; }
  int snapsWritten() const { return snaps_; }

  void present(const runtime::Screen& screen) override { inner_.present(screen); }
  bool nextKey(KeyText& key) override { return inner_.nextKey(key); }
  int64_t nowMicros() override { return inner_.nowMicros(); }
  int64_t microsSinceMidnight() override { return inner_.microsSinceMidnight(); }
  void startTone(int frequency, int64_t durationMicros) override { inner_.startTone(frequency, durationMicros); }
  bool quitRequested() override { return inner_.quitRequested(); }

  void waitUntil(int64_t deadlineMicros) override {
    // A run ends at the last wait that would not pass its end, so "run N" on a board
    // with no pause shows N more generations.
    if (running_ && deadlineMicros > runUntil_) {
      running_ = false;
      inner_.clearStop();
    }
    if (!running_) takeSteps();
    // With no key released and no run under way, the headless device stops the program.
    inner_.waitUntil(deadlineMicros);
  }

 private:
  void takeSteps() {
    while (next_ < steps_.size()) {
      const Step& step = steps_[next_++];
      switch (step.kind) {
        case Step::Kind::Snap: {
          const std::string path = options_.snapDir + "/" + step.name + (options_.png ? ".png" : ".raw");
          if (writeFrame(path, options_.png, inner_.lastFrame(), inner_.lastFrameWidth(), inner_.lastFrameHeight())) {
            ++snaps_;
          } else {
            failed_ = true;
          }
          break;
        }
        case Step::Kind::Key:
          inner_.pressKeyAfter(step.key, 0);
          return;
        case Step::Kind::Run:
          running_ = true;
          runUntil_ = inner_.nowMicros() + runtime::tickStartMicros(step.ticks);
          // Keeps the headless device from stopping while the clock runs with no key left.
          inner_.stopAt(std::numeric_limits<int64_t>::max());
          return;
      }
    }
  }

  devices::HeadlessDevice& inner_;
  const std::vector<Step>& steps_;
  const Options& options_;
  size_t next_ = 0;
  bool running_ = false;
  int64_t runUntil_ = 0;
  bool failed_ = false;
  int snaps_ = 0;
};

void usage() {
  std::cerr << "usage: life_replay [--raw] [--time HH:MM:SS] [--out FILE] [--snap-dir DIR] SCRIPT|-\n"
               "Runs the program on the headless device from a key script; writes the last\n"
               "frame to FILE and one per 'snap NAME' step to DIR (PNG, or raw palette bytes).\n";
}

std::optional<int64_t> parseTime(std::string_view text) {
  int h = 0, m = 0, s = 0;
  char extra = 0;
  const std::string value(text);
  if (std::sscanf(value.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &extra) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  return devices::HeadlessDevice::timeOfDay(h, m, s);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--raw") {
      options.png = false;
    } else if (arg == "--png") {
      options.png = true;
    } else if (arg == "--time" && hasValue) {
      const auto time = parseTime(argv[++i]);
      if (!time) {
        std::cerr << "life_replay: --time wants HH:MM:SS\n";
        return 2;
      }
      options.timeOfDay = *time;
    } else if (arg == "--out" && hasValue) {
      options.outPath = argv[++i];
    } else if (arg == "--snap-dir" && hasValue) {
      options.snapDir = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (options.scriptPath.empty() && (arg == "-" || arg.front() != '-')) {
      options.scriptPath = std::string(arg);
    } else {
      usage();
      return 2;
    }
  }
  if (options.scriptPath.empty()) {
    usage();
    return 2;
  }

  std::vector<Step> steps;
  std::string error;
  if (options.scriptPath == "-") {
    error = parseScript(std::cin, steps);
  } else {
    std::ifstream in(options.scriptPath);
    if (!in) {
      std::cerr << "life_replay: cannot read " << options.scriptPath << "\n";
      return 2;
    }
    error = parseScript(in, steps);
  }
  if (!error.empty()) {
    std::cerr << "life_replay: " << options.scriptPath << ": " << error << "\n";
    return 2;
  }

  // Both are large (a frame each, the script): made once, before the program starts.
  static devices::HeadlessDevice headless;
  headless.keepFrames(true);
  headless.setTimeOfDay(options.timeOfDay);
  static ReplayDevice device(headless, steps, options);
  static runtime::Runtime runtime(device);

  bool ended = false;
  int status = 0;
  try {
    status = app::runProgram(runtime);
    ended = true;
  } catch (const runtime::ProgramExit& exit) {
    status = exit.status;
    ended = true;
  } catch (const devices::HeadlessStop&) {
    // The script ran out while the program waited: the screen stays as it is.
  }

  if (!options.outPath.empty() &&
      !writeFrame(options.outPath, options.png, headless.lastFrame(), headless.lastFrameWidth(), headless.lastFrameHeight())) {
    return 1;
  }
  // A summary the browser test reads: how the run ended and the tones that sounded.
  std::cout << "ended " << (ended ? "yes" : "no") << " status " << status << "\n";
  std::cout << "frames " << headless.frameCount() << " snaps " << device.snapsWritten() << "\n";
  std::cout << "palette";
  for (const auto& colour : runtime::DefaultPalette) {
    std::cout << " " << int{colour.r} << "," << int{colour.g} << "," << int{colour.b};
  }
  std::cout << "\n";
  for (const auto& tone : headless.tones()) {
    std::cout << "tone " << tone.frequency << " " << tone.durationMicros << "\n";
  }
  return device.failed() ? 1 : 0;
}
