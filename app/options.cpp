// Command-line parsing for the desktop program: pure, so it is tested without a window.
#include "app/options.h"

#include <charconv>
#include <utility>

#include "i18n/translate.h"
#include "life/shown_value.h"

namespace app {

namespace {

// Turns the command line into an Options value in one pass from left to right, and builds the
// usage, help and version texts as whole strings. parseOptions splits each word into a name and
// perhaps a value, checks both, then stores the result; the first mistake ends the pass through
// failure. An option given twice keeps its last value, and --help does not stop the pass, so a bad
// word after it is still refused.
bool parseScale(std::string_view text, int& scale) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "2x" stops from_chars before the end, "+2", an empty text
  // or a number too large for int gives an error, and 0 or 26 is out of range. `scale` is written
  // only after these checks, so a refusal leaves it as it was.
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > MaxScale)
    return false;
  scale = value;
  return true;
}

// The result carries default options, not those parsed so far, so after a refusal only `error` is
// of use.
ParsedOptions failure(std::string message) {
  ParsedOptions parsed;
  parsed.ok = false;
  parsed.error = std::move(message);
  return parsed;
}

// What the user typed, quoted as every value from outside is: a line a terminal only shows.
std::string shown(std::string_view typed) { return life::shownValue(typed); }

ParsedOptions strayArgument(const char* word) {
  return failure(
      i18n::format(_("'%s': the program takes no arguments, only options"), shown(word).c_str()));
}

}  // namespace

std::string usageLine() {
  return _(
      "usage: life [-h|--help] [--version] [--scale N] [--fullscreen] "
      "[--screenshot-dir DIR] [--pattern FILE] [--palette NAME] [--record FILE] [--scaling MODE] "
      "[--hold] [--speed N|max]");
}

std::string helpText() {
  std::string text = usageLine();
  text += "\n\n";
  // The two escapes are the UTF-8 bytes of one letter; the y after them is no hex digit, so the
  // second escape ends there.
  text +=
      _("Gra w \xC5\xBCycie: Conway's Game of Life on a 90 x 100 board whose edges are "
        "joined.\n");
  text += "\n";
  text +=
      _("  -h, --help           show this text and exit\n"
        "  --version            show the version and exit\n"
        "  --scale N            show the 640 x 480 screen N times as large (1 to 25);\n"
        "                       default: the largest that fits the desktop\n"
        "  --fullscreen         start in full screen (Alt+Enter switches)\n"
        "  --screenshot-dir DIR where PrintScreen saves life-0001.png, ... (default: the\n"
        "                       Pictures folder if there is one, else .);\n"
        "                       on the board it also saves the board as life-0001.rle, ...\n"
        "  --pattern FILE       start from an RLE or plaintext (.cells) pattern instead of\n"
        "                       the prompt; the key 0 on the board loads it again\n"
        "  --palette NAME       standard (default) or deuteranopia: live and dead cells in\n"
        "                       sky blue and vermillion, told apart without red and green\n");
  text +=
      _("  --record FILE        record the screen into FILE as an animated GIF until the\n"
        "                       program ends (Shift+PrintScreen stops and starts recordings)\n");
  text +=
      _("  --scaling MODE       sharp (default): full screen and a resized window filled\n"
        "                       with sharp pixels; whole: whole multiples only, with bars\n");
  text +=
      _("  --hold               start every board held: only a key advances a generation\n"
        "                       (Pause holds the board and runs it on)\n"
        "  --speed N            run the board at N generations a second (1 to 1000), or\n"
        "                       as fast as it goes with max; default: one a clock tick,\n"
        "                       18.2 a second (the wheel over the board changes it)\n");
  return text;
}

std::string versionText(std::string_view version) {
  std::string text = "life ";
  text += version;
  text += "\n";
  // The licence's own words stay English: they are its legal text.
  text +=
      "Copyright (c) 2026 The life developers\n"
      "License MIT: <https://opensource.org/license/mit>\n";
  text +=
      _("This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n");
  return text;
}

bool writeAll(std::FILE* out, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fwrite may only fill the stream's buffer, so a full disk can show first at the flush. The
  // flush stands first in the test so that it runs even after a short fwrite.
  return std::fflush(out) == 0 && written && !std::ferror(out);
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") {
      if (i + 1 < argc) return strayArgument(argv[i + 1]);
      break;
    }
    if (arg == "-h") arg = "--help";
    std::string_view value;
    bool inlineValue = false;
    // Only the first '=' splits, so "--pattern=a=b.rle" gives the file name a=b.rle. The "--" test
    // keeps "-h=1" whole, and it is then refused as unknown.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    // A new option must be named in one of these two tests and get its own branch below, ahead of
    // the last else. Left out here it is refused as unknown; without a branch its value would be
    // stored as the screenshot folder.
    const bool takesValue = arg == "--scale" || arg == "--screenshot-dir" || arg == "--pattern" ||
                            arg == "--palette" || arg == "--record" || arg == "--scaling" ||
                            arg == "--speed";
    const bool flag =
        arg == "--help" || arg == "--version" || arg == "--fullscreen" || arg == "--hold";
    // A word that is no option ("extra", "-", "50") is an argument, and there are none.
    if (!arg.starts_with('-') || arg == "-") return strayArgument(argv[i]);
    if (!takesValue && !flag)
      return failure(i18n::format(_("unknown option '%s'"), shown(argv[i]).c_str()));
    // inlineValue, not an empty `value`, tells that an '=' was there, so "--hold=" is refused just
    // as "--hold=yes" is.
    if (inlineValue && flag) {
      return failure(i18n::format(_("the option %s takes no value"), shown(arg).c_str()));
    }
    if (takesValue && !inlineValue) {
      if (i + 1 >= argc) {
        return failure(i18n::format(_("the option %s needs a value"), shown(arg).c_str()));
      }
      // The next word is taken whatever it looks like, so "--pattern --hold" names a file called
      // --hold; the increment keeps the loop from reading it again as an option.
      value = argv[++i];
    }
    if (arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--hold") {
      o.hold = true;
    } else if (arg == "--speed") {
      if (!parsePace(value, o.pace)) {
        return failure(i18n::format(_("bad speed '%s' (generations a second, a whole number "
                                      "from 1 to 1000, or max)"),
                                    shown(value).c_str()));
      }
    } else if (arg == "--scale") {
      // Zero is refused, so a scale of 0 in Options still means that none was given.
      if (!parseScale(value, o.scale)) {
        return failure(i18n::format(_("bad scale '%s' (a whole number from 1 to %d: no window "
                                      "can be more than 16384 pixels wide)"),
                                    shown(value).c_str(), MaxScale));
      }
    } else if (arg == "--pattern") {
      // An empty name in Options means no pattern, so storing one would silently drop the request.
      if (value.empty()) return failure(_("empty pattern file name"));
      o.patternFile = std::string(value);
    } else if (arg == "--record") {
      if (value.empty()) return failure(_("empty recording file name"));
      o.recordFile = std::string(value);
    } else if (arg == "--scaling") {
      if (value == "sharp") {
        o.wholeScaling = false;
      } else if (value == "whole") {
        o.wholeScaling = true;
      } else {
        return failure(
            i18n::format(_("unknown scaling '%s' (sharp or whole)"), shown(value).c_str()));
      }
    } else if (arg == "--palette") {
      if (value == "standard") {
        o.deuteranopiaPalette = false;
      } else if (value == "deuteranopia") {
        o.deuteranopiaPalette = true;
      } else {
        return failure(i18n::format(_("unknown palette '%s' (standard or deuteranopia)"),
                                    shown(value).c_str()));
      }
    } else {
      if (value.empty()) return failure(_("empty screenshot directory"));
      o.screenshotDir = std::string(value);
    }
  }
  return parsed;
}

}  // namespace app
