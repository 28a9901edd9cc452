// The desktop program's options: what they set, and every way a command line is refused.
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/printable.h"

namespace {

// Command lines go to app::parseOptions through parse(), which puts the program name in front, and
// the tests read ok, options and error from the result. Plain tests cover what is accepted; the
// parameterised RefusedOptions suite runs one table of refused command lines, each with a piece of
// the message it must get. The last tests look at the help, usage and version texts and at
// writeAll, which puts such a text into a C stream. The argv pointers borrow from args, so they
// hold only for the length of the call.
app::ParsedOptions parse(std::vector<std::string> args) {
  std::vector<const char*> argv{"life"};
  // The loop must go by reference: c_str() of a copy would dangle as soon as its turn of the loop
  // ended.
  for (const auto& a : args) argv.push_back(a.c_str());
  // The size counts "life", so no arguments means a count of 1. Unlike main's argv, this one has
  // no null pointer at its end; the count is the only limit.
  return app::parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, NoArgumentsRunAsAlways) {
  const auto parsed = parse({});
  ASSERT_TRUE(parsed.ok);
  EXPECT_FALSE(parsed.options.help);
  EXPECT_FALSE(parsed.options.version);
  // 0 means that no scale was given: it cannot come from the command line, where "--scale 0" is
  // refused.
  EXPECT_EQ(parsed.options.scale, 0);
  EXPECT_FALSE(parsed.options.fullscreen);
  EXPECT_EQ(parsed.options.screenshotDir, "");
}

TEST(Options, EveryOptionSetsItsField) {
  const auto parsed = parse(
      {"--scale", "3", "--fullscreen", "--screenshot-dir", "/tmp/shots", "--help", "--version"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.options.scale, 3);
  EXPECT_TRUE(parsed.options.fullscreen);
  EXPECT_EQ(parsed.options.screenshotDir, "/tmp/shots");
  // Neither --help nor --version cuts the parsing short: both come out set beside the other
  // options.
  EXPECT_TRUE(parsed.options.help);
  EXPECT_TRUE(parsed.options.version);
}

TEST(Options, PatternPaletteAndRecording) {
  EXPECT_TRUE(parse({}).options.patternFile.empty());
  EXPECT_FALSE(parse({}).options.deuteranopiaPalette);
  EXPECT_TRUE(parse({}).options.recordFile.empty());
  const auto parsed =
      parse({"--pattern", "gun.rle", "--palette=deuteranopia", "--record", "gun.gif"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.options.patternFile, "gun.rle");
  EXPECT_EQ(parsed.options.recordFile, "gun.gif");
  EXPECT_TRUE(parsed.options.deuteranopiaPalette);
  // Naming the default after the other value must turn the flag off again, so each value is stored
  // and not only the one that sets the flag.
  EXPECT_FALSE(
      parse({"--palette", "deuteranopia", "--palette", "standard"}).options.deuteranopiaPalette);
  EXPECT_FALSE(parse({}).options.wholeScaling);
  EXPECT_TRUE(parse({"--scaling=whole"}).options.wholeScaling);
  EXPECT_FALSE(parse({"--scaling", "whole", "--scaling", "sharp"}).options.wholeScaling);
}

TEST(Options, HoldAndSpeed) {
  EXPECT_FALSE(parse({}).options.hold);
  EXPECT_EQ(parse({}).options.pace, app::Pace::tick());
  const auto parsed = parse({"--hold", "--speed", "5"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_TRUE(parsed.options.hold);
  EXPECT_EQ(parsed.options.pace, app::Pace::perSecond(5));
  EXPECT_EQ(parse({"--speed=max"}).options.pace, app::Pace::fastest());
  // 1000 and 1 are the two ends of the range; the table of refusals holds their neighbours, 1001
  // and 0.
  EXPECT_EQ(parse({"--speed", "1000"}).options.pace, app::Pace::perSecond(1000));
  EXPECT_EQ(parse({"--speed", "1"}).options.pace, app::Pace::perSecond(1));
}

TEST(Options, ValuesAfterAnEqualsSign) {
  // Only the first equals sign parts name from value, so the directory here is "a=b".
  const auto parsed = parse({"--scale=1", "--screenshot-dir=a=b"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.options.scale, 1);
  EXPECT_EQ(parsed.options.screenshotDir, "a=b");
}

TEST(Options, ShortHelpAndTheEndOfOptions) {
  EXPECT_TRUE(parse({"-h"}).options.help);
  const auto ended = parse({"--scale", "2", "--"});
  ASSERT_TRUE(ended.ok) << ended.error;
  EXPECT_EQ(ended.options.scale, 2);
  // "--" is the end of the options even where a value could follow.
  EXPECT_FALSE(parse({"--", "--scale", "2"}).ok);
  // An option that needs a value takes the next argument whatever it looks like, so here "--" is a
  // directory name and not the end of the options.
  EXPECT_EQ(parse({"--screenshot-dir", "--"}).options.screenshotDir, "--");
}

TEST(Options, ALaterValueWins) {
  const auto parsed = parse({"--scale", "2", "--scale", "5"});
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.options.scale, 5);
}

TEST(Options, ScaleLimits) {
  // The table of refusals has 26 as too large and quotes 25 as the top, so a change of MaxScale
  // must change those texts too.
  EXPECT_EQ(parse({"--scale", std::to_string(app::MaxScale)}).options.scale, app::MaxScale);
  EXPECT_TRUE(parse({"--scale", "1"}).ok);
}

// inError is looked for anywhere in the message, so a short piece such as "unknown" leaves the
// rest of the wording free.
struct Refused {
  std::vector<std::string> args;
  std::string inError;
};

// The case's name for ctest: its number and its arguments in letters, digits and '_' (gtest
// would otherwise print the struct's bytes, its pointers among them, so that the names
// changed with every build and two cases could share one).
std::string caseName(const testing::TestParamInfo<Refused>& info) {
  // The index keeps names apart even when the arguments lose all their characters: {"--", "x"}, at
  // index 3, becomes "3__x", and {"-"}, at index 6, becomes "6_".
  std::string name = std::to_string(info.index);
  for (const std::string& arg : info.param.args) {
    name += '_';
    for (char c : arg)
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
  }
  return name;
}

// The value as ctest's name shows it: the arguments, their control characters escaped.
void PrintTo(const Refused& refused, std::ostream* out) {
  // gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of Refused.
  // The quotes make an empty argument visible: {"--scale", ""} prints as '--scale' ''.
  const char* space = "";
  for (const std::string& arg : refused.args) {
    *out << space << '\'' << support::printable(arg) << '\'';
    space = " ";
  }
}

class RefusedOptions : public testing::TestWithParam<Refused> {};

TEST_P(RefusedOptions, GiveOneLineSayingWhy) {
  const auto parsed = parse(GetParam().args);
  EXPECT_FALSE(parsed.ok);
  EXPECT_NE(parsed.error.find(GetParam().inError), std::string::npos) << parsed.error;
  // The argument "a\nb" puts this to the test: quoted raw, it would break the message in two.
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// A number must fill the whole value and lie in range: "2x", " 2", the empty text and 99999999999,
// too big for a 32-bit int, are all refused. The case with --bogus before --help shows that asking
// for help does not hide an earlier mistake. A case put in the middle renumbers the names of those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedOptions,
    testing::Values(
        Refused{{"--frobnicate"}, "unknown option '--frobnicate'"}, Refused{{"-x"}, "unknown"},
        Refused{{"-h=1"}, "unknown"}, Refused{{"--", "x"}, "'x': the program takes no arguments"},
        Refused{{"--", "--help"}, "'--help': the program takes no arguments"},
        Refused{{"50"}, "'50': the program takes no arguments"},
        Refused{{"-"}, "'-': the program takes no arguments"},
        Refused{{"--scale=2", "x"}, "'x': the program takes no arguments"},
        Refused{{"--scale"}, "needs a value"}, Refused{{"--screenshot-dir"}, "needs a value"},
        Refused{{"--scale", "0"}, "bad scale '0'"}, Refused{{"--scale", "-1"}, "bad scale"},
        Refused{{"--scale", "26"}, "bad scale '26' (a whole number from 1 to 25"},
        Refused{{"--scale", "2x"}, "bad scale"}, Refused{{"--scale", ""}, "bad scale"},
        Refused{{"--scale", "99999999999"}, "bad scale"}, Refused{{"--scale", " 2"}, "bad scale"},
        Refused{{"--fullscreen=yes"}, "takes no value"},
        Refused{{"--screenshot-dir="}, "empty screenshot directory"},
        Refused{{"--pattern"}, "needs a value"}, Refused{{"--pattern="}, "empty pattern file name"},
        Refused{{"--record"}, "needs a value"}, Refused{{"--record="}, "empty recording file name"},
        Refused{{"--scaling", "smooth"}, "unknown scaling 'smooth' (sharp or whole)"},
        Refused{{"--palette", "protan"}, "unknown palette 'protan' (standard or deuteranopia)"},
        Refused{{"--fullscreen", "--bogus", "--help"}, "'--bogus'"},
        Refused{{"--speed"}, "needs a value"}, Refused{{"--hold=1"}, "takes no value"},
        Refused{{"--speed", "0"},
                "bad speed '0' (generations a second, a whole number from 1 "
                "to 1000, or max)"},
        Refused{{"--speed", "1001"}, "bad speed"}, Refused{{"--speed", "2.5"}, "bad speed"},
        Refused{{"--speed", "MAX"}, "bad speed"}, Refused{{"--speed", ""}, "bad speed"},
        Refused{{"--speed", "-5"}, "bad speed"},
        // What was typed is quoted with its terminal commands and line breaks escaped.
        Refused{{"--\x1b]0;x\x07"}, "unknown option '--\\x1b]0;x\\x07'"},
        Refused{{"--palette", "a\nb"}, "unknown palette 'a\\nb'"},
        Refused{{"--", "\x1b[2J"}, "'\\x1b[2J': the program takes no arguments"}),
    caseName);

TEST(Options, HelpListsEveryOptionAndUsageIsOneLine) {
  const std::string help = app::helpText();
  // Each option is searched for together with its value word, so the help must keep one space
  // between them. A new option has to be added here by hand.
  for (const char* option : {"--help", "--version", "--scale N", "--fullscreen",
                             "--screenshot-dir DIR", "--pattern FILE", "--palette NAME",
                             "--record FILE", "--scaling MODE", "--hold", "--speed N"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(std::string(app::usageLine()).find('\n'), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
  EXPECT_NE(help.find("-h, --help"), std::string::npos);
}

TEST(Options, VersionNamesTheVersionAndTheLicence) {
  const std::string version = app::versionText("1.2.3");
  EXPECT_TRUE(version.starts_with("life 1.2.3\n")) << version;
  EXPECT_NE(version.find("License MIT"), std::string::npos) << version;
  EXPECT_EQ(version.back(), '\n');
}

TEST(Options, WriteAllReportsAFullDevice) {
  // On Linux each write to /dev/full fails for want of space. A short text can wait in the
  // stream's buffer without an error, so writeAll has to flush before it can tell.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(app::writeAll(full, app::helpText()));
  std::fclose(full);

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string text = app::versionText("9");
  EXPECT_TRUE(app::writeAll(file, text));
  // A stream that was just written must be repositioned before it is read.
  std::rewind(file);
  // Room for one byte more than was written, so that a stray extra byte would be read too and fail
  // the comparison.
  std::string back(text.size() + 1, '\0');
  back.resize(std::fread(back.data(), 1, back.size(), file));
  EXPECT_EQ(back, text);
  std::fclose(file);
}

}  // namespace
