// The desktop program's command line: with no arguments it runs as it always has; the
// options only add a fixed scale, full screen, a screenshot directory, a start pattern,
// a colour-blind palette, a recording and whole-number scaling.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "app/pace.h"

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
  std::string screenshotDir;         // empty: the Pictures folder, else the current directory
  std::string patternFile;           // empty: none; else the first session starts from it
  bool deuteranopiaPalette = false;  // live and dead in a pair told apart without red-green
  std::string recordFile;            // empty: none; else a GIF recording from the start
  bool wholeScaling = false;         // only whole multiples, with black bars round them
  bool hold = false;                 // every board starts held (Pause runs it on)
  Pace pace = Pace::tick();          // how fast the board runs on its own
};

// SDL makes no window wider or taller than 16384 pixels: 25 x 640 is the largest that opens.
inline constexpr int MaxScale = 25;

struct ParsedOptions {
  Options options;
  bool ok = true;
  std::string error;  // when !ok: what was wrong, one line
};

// Parses argv[1..argc-1]. Accepts "--scale N" and "--scale=N" (likewise --screenshot-dir,
// --pattern, --palette, --record, --scaling and --speed),
// -h for --help, and "--" as the end of the options; any other word is refused, since the
// program takes no arguments.
ParsedOptions parseOptions(int argc, const char* const* argv);

// One line of usage (no line end).
std::string usageLine();
// The whole --help text, ending with a line end.
std::string helpText();
// The whole --version text: the version, the copyright and the licence, ending with a line end.
std::string versionText(std::string_view version);

// Writes the text and flushes the stream: false when any of it could not be written (a
// full disk, a closed pipe), so that --help and --version can fail as they should.
bool writeAll(std::FILE* out, std::string_view text);

}  // namespace app
