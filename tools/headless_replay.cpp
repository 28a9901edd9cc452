// life_replay: runs the real program on the headless device from a key script (see
// devices/headless/key_script.h for the language) and writes what the screen shows: the last frame,
// and one at every "snap" step, as PNG or raw palette bytes, and with --dump the text
// record of the session that the recorded-session tests compare. The browser test replays
// the same script and compares its canvas. The clock stands still at --time (default
// 12:00:00) but for "run" steps.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "devices/headless/headless_device.h"
#include "devices/headless/key_script.h"
#include "devices/headless/session_dump.h"
#include "devices/palette_png.h"
#include "runtime/screen.h"

namespace {

struct Options {
  std::string scriptPath;
  std::string outPath;  // final frame; empty: none
  std::string snapDir = ".";
  std::string dumpPath;  // the session's text record; empty: none
  bool png = true;
  int64_t timeOfDay = devices::HeadlessDevice::timeOfDay(12, 0, 0);
};

// Writes palette indices as a palette PNG (the default palette) or as raw bytes.
bool writeFrame(const std::string& path, bool png, const std::vector<uint8_t>& frame, int width,
                int height) {
  if (frame.size() != static_cast<size_t>(width) * static_cast<size_t>(height) || width <= 0) {
    std::cerr << "life_replay: no frame was shown, nothing written to " << path << "\n";
    return false;
  }
  if (png) {
    std::string error;
    if (devices::writePalettePng(path.c_str(), frame.data(), width, height, runtime::DefaultPalette,
                                 error))
      return true;
    std::cerr << "life_replay: " << path << ": " << error << "\n";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(frame.data()),
            static_cast<std::streamsize>(frame.size()));
  out.close();
  if (!out) {
    std::cerr << "life_replay: cannot write " << path << "\n";
    return false;
  }
  return true;
}

void usage() {
  std::cerr << "usage: life_replay [--raw] [--time HH:MM:SS] [--out FILE] [--snap-dir DIR] [--dump "
               "FILE] SCRIPT|-\n"
               "Runs the program on the headless device from a key script; writes the last\n"
               "frame to FILE and one per 'snap NAME' step to DIR (PNG, or raw palette bytes);\n"
               "--dump writes the text record of the marked screens and the tones instead.\n";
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
    } else if (arg == "--dump" && hasValue) {
      options.dumpPath = argv[++i];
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

  std::vector<devices::ScriptStep> steps;
  std::string error;
  if (options.scriptPath == "-") {
    error = devices::parseKeyScript(std::cin, steps);
  } else {
    std::ifstream in(options.scriptPath);
    if (!in) {
      std::cerr << "life_replay: cannot read " << options.scriptPath << "\n";
      return 2;
    }
    error = devices::parseKeyScript(in, steps);
  }
  if (!error.empty()) {
    std::cerr << "life_replay: " << options.scriptPath << ": " << error << "\n";
    return 2;
  }

  // With --dump the marked screens go into the record, else each to a file of its own.
  devices::SessionDump dump;
  std::unique_ptr<devices::KeyScriptReplay> replay;
  const auto snap = [&](const std::string& name) {
    devices::HeadlessDevice& headless = replay->headless();
    if (!options.dumpPath.empty()) {
      dump.mark(name, replay->runtime().screen(), headless.tones());
      return true;
    }
    const std::string path = options.snapDir + "/" + name + (options.png ? ".png" : ".raw");
    return writeFrame(path, options.png, headless.lastFrame(), headless.lastFrameWidth(),
                      headless.lastFrameHeight());
  };
  // Large (a frame each, the script): made once, before the program starts.
  replay = std::make_unique<devices::KeyScriptReplay>(steps, options.timeOfDay, snap);
  const devices::KeyScriptReplay::Outcome outcome = replay->run(app::runProgram);
  devices::HeadlessDevice& headless = replay->headless();
  const bool ended = outcome.ended;
  const int status = outcome.status;

  if (!options.dumpPath.empty()) {
    dump.finish(ended, status, headless.tones());
    std::ofstream out(options.dumpPath, std::ios::binary | std::ios::trunc);
    out << dump.text();
    out.close();
    if (!out) {
      std::cerr << "life_replay: cannot write " << options.dumpPath << "\n";
      return 1;
    }
  }
  if (!options.outPath.empty() &&
      !writeFrame(options.outPath, options.png, headless.lastFrame(), headless.lastFrameWidth(),
                  headless.lastFrameHeight())) {
    return 1;
  }
  // A summary the browser test reads: how the run ended and the tones that sounded.
  std::cout << "ended " << (ended ? "yes" : "no") << " status " << status << "\n";
  std::cout << "frames " << headless.frameCount() << " snaps " << replay->player().snapsTaken()
            << "\n";
  std::cout << "palette";
  for (const auto& colour : runtime::DefaultPalette) {
    std::cout << " " << int{colour.r} << "," << int{colour.g} << "," << int{colour.b};
  }
  std::cout << "\n";
  for (const auto& tone : headless.tones()) {
    std::cout << "tone " << tone.frequency << " " << tone.durationMicros << "\n";
  }
  return replay->player().snapFailed() ? 1 : 0;
}
