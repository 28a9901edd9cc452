// The desktop program's command line: with no arguments it runs as it always has; the
// options only add a fixed scale, full screen and a screenshot directory.
#pragma once

#include <string>
#include <string_view>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
  std::string screenshotDir = ".";
};

inline constexpr int MaxScale = 32;

struct ParsedOptions {
  Options options;
  bool ok = true;
  std::string error;  // when !ok: what was wrong, one line
};

// Parses argv[1..argc-1]. Accepts "--scale N" and "--scale=N" (likewise --screenshot-dir).
ParsedOptions parseOptions(int argc, const char* const* argv);

// One line of usage (no line end).
std::string_view usageLine();
// The whole --help text, ending with a line end.
std::string helpText();

}  // namespace app
