// The language follows the locale for the program's own messages and for nothing else:
// under a Polish locale the options speak Polish, and numbers are still read and printed
// with a point, as the prompt has always taken them.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/options.h"
#include "i18n/translate.h"
#include "runtime/number_parser.h"

namespace {

class Language : public testing::Test {
 protected:
  static void speak(const char* locale) {
    setenv("LC_ALL", locale, 1);
    i18n::useUserLanguage(LIFE_TEST_CATALOGUES);
  }
  void TearDown() override { speak("C.UTF-8"); }
};

std::string refusal(const char* argument) {
  const char* argv[] = {"life", argument};
  return app::parseOptions(2, argv).error;
}

TEST_F(Language, PolishLocaleGivesPolishMessages) {
  speak("pl_PL.UTF-8");
  ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "pl_PL.UTF-8")
      << "the locale pl_PL.UTF-8 is missing: tools/install-deps.sh compiles it";
  EXPECT_EQ(refusal("--bogus"), "nieznana opcja \u201e--bogus\u201d");
  EXPECT_EQ(refusal("extra"),
            "\u201e"
            "extra\u201d: program nie przyjmuje argument\u00f3w, tylko opcje");
  EXPECT_TRUE(app::helpText().starts_with("u\u017cycie: life")) << app::helpText();
  // The system's reasons, as a pattern or a screenshot refusal quotes them, with their letters.
  EXPECT_STREQ(std::strerror(EACCES), "Brak dost\u0119pu");
  speak("C.UTF-8");
  EXPECT_EQ(refusal("--bogus"), "unknown option '--bogus'");
  EXPECT_STREQ(std::strerror(EACCES), "Permission denied");
}

TEST_F(Language, NumbersKeepTheirPointUnderAPolishLocale) {
  speak("pl_PL.UTF-8");
  const runtime::ParsedNumber read = runtime::parseNumber("0.5");
  ASSERT_EQ(read.status, runtime::ParsedNumber::Status::Number);
  EXPECT_EQ(read.value, 0.5f);
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 2.5);
  EXPECT_STREQ(printed, "2.5");
}

}  // namespace
