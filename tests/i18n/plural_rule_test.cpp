// The plural rules catalogues carry, evaluated in C's precedence over unsigned numbers, and
// the rules a hostile or broken catalogue might carry refused.
#include "i18n/plural_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses Plural-Forms texts into a PluralRule and compares the form it picks for a number with the
// expected one. parse gives an optional, empty for a text it refuses, whereas ofHeader takes a
// whole catalogue header and falls back to the English rule when it finds no usable one. The
// Polish rule here serves both ways in.
constexpr const char* Polish =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

struct Case {
  const char* forms;
  unsigned long n;
  int form;
};

TEST(PluralRule, ChoosesTheFormAsGettextDoes) {
  // Rows with nplurals=9 make the value of the expression itself the form, so a wrong grouping
  // shows as a wrong number: 10-3-2 gives 5 from the left, while from the right it would be 9, out
  // of range and so form 0.
  const Case cases[] = {
      {Polish, 1, 0},
      {Polish, 2, 1},
      {Polish, 4, 1},
      {Polish, 5, 2},
      {Polish, 0, 2},
      {Polish, 12, 2},
      {Polish, 14, 2},
      {Polish, 21, 2},
      {Polish, 22, 1},
      {Polish, 104, 1},
      {Polish, 112, 2},
      {Polish, 1000001, 2},
      {"nplurals=2; plural=(n != 1);", 1, 0},
      {"nplurals=2; plural=(n != 1);", 0, 1},
      {"nplurals=1; plural=0;", 7, 0},
      {"nplurals = 2 ; plural=n>1;", 1, 0},
      {"nplurals=2; plural=n>1", 2, 1},
      // Precedence and associativity, as in C.
      {"nplurals=9; plural=1+2*3;", 0, 7},
      {"nplurals=9; plural=2*3%4;", 0, 2},
      {"nplurals=9; plural=10-3-2;", 0, 5},
      {"nplurals=9; plural=8/2/2;", 0, 2},
      {"nplurals=9; plural=0 || 1 && 0;", 0, 0},
      {"nplurals=9; plural=(0 || 1) && 1;", 0, 1},
      {"nplurals=9; plural=1 < 2 == 1;", 0, 1},
      {"nplurals=9; plural=!0 + 1;", 0, 2},
      {"nplurals=9; plural=!!n;", 5, 1},
      {"nplurals=9; plural=n != 1 ? 3 : 4;", 1, 4},
      {"nplurals=9; plural=n==1 ? 0 : n==2 ? 1 : n<=5 ? 2 : 3;", 2, 1},
      {"nplurals=9; plural=n==1 ? 0 : n==2 ? 1 : n<=5 ? 2 : 3;", 4, 2},
      {"nplurals=9; plural=n==1 ? 0 : n==2 ? 1 : n<=5 ? 2 : 3;", 9, 3},
      {"nplurals=9; plural=n>=3 ? n<=4 ? 1 : 2 : 0;", 4, 1},
      // Unsigned, as gettext's: 0 - 1 is the largest number.
      {"nplurals=9; plural=0-1 > 5;", 0, 1},
      // Out of range, or a division by 0 (only where it is evaluated): form 0.
      {"nplurals=2; plural=n;", 5, 0},
      {"nplurals=3; plural=2/(n-1);", 1, 0},
      {"nplurals=3; plural=n%(n-1);", 1, 0},
      {"nplurals=3; plural=n==1 ? 1 : 2/(n-1);", 1, 1},
      {"nplurals=3; plural=n==1 || 1/0;", 1, 1},
  };
  for (const Case& c : cases) {
    const auto rule = i18n::PluralRule::parse(c.forms);
    // A rule that does not parse ends the test here, since the next line would read an empty
    // optional.
    ASSERT_TRUE(rule.has_value()) << c.forms;
    EXPECT_EQ(rule->formFor(c.n), c.form) << c.forms << " for n = " << c.n;
  }
}

TEST(PluralRule, RefusesWhatIsNotARule) {
  // Well-formed C, yet refused for its depth: nesting must have a limit, as must the row of 1000
  // '!' below.
  const std::string deep = std::string(1000, '(') + "n" + std::string(1000, ')');
  // 300 additions without any nesting, so a limit on depth alone would let this one through.
  std::string longChain = "n";
  for (int i = 0; i < 300; ++i) longChain += "+n";
  const std::string refused[] = {
      "",
      "nplurals=2;",
      "plural=n;",
      "nplurals=0; plural=0;",
      "nplurals=101; plural=0;",
      "nplurals=; plural=0;",
      "nplurals=2; plural=;",
      "nplurals=2; plural=n==;",
      "nplurals=2; plural=(n;",
      "nplurals=2; plural=n);",
      "nplurals=2; plural=n ? 1;",
      "nplurals=2; plural=n ? 1 : ;",
      "nplurals=2; plural=n = 1;",
      "nplurals=2; plural=n | 1;",
      "nplurals=2; plural=n & 1;",
      "nplurals=2; plural=x;",
      "nplurals=2; plural=-1;",
      "nplurals=2; plural=2n;",
      "nplurals=2; plural=99999999999999999999999;",
      "nplurals=2; plural=" + deep + ";",
      "nplurals=2; plural=" + std::string(1000, '!') + "n;",
      "nplurals=2; plural=" + longChain + ";",
  };
  // The long rules run to thousands of characters; 60 are enough to tell which one failed.
  for (const std::string& forms : refused)
    EXPECT_FALSE(i18n::PluralRule::parse(forms).has_value()) << forms.substr(0, 60);
}

TEST(PluralRule, ComesFromTheHeaderOrIsEnglish) {
  // The field stands between two others, so it must be found by its name and end at its own line.
  const std::string header =
      std::string("Language: pl\nContent-Type: text/plain; charset=UTF-8\n") +
      "Plural-Forms: " + Polish + "\nX-Generator: test\n";
  const i18n::PluralRule polish = i18n::PluralRule::ofHeader(header);
  EXPECT_EQ(polish.count(), 3);
  EXPECT_EQ(polish.formFor(3), 1);
  EXPECT_EQ(polish.formFor(25), 2);
  // No field, a rule that breaks off and an empty header all give two forms: 0 for exactly one, 1
  // for any other number, 0 included.
  for (const char* english : {"Language: en\n", "Plural-Forms: nplurals=2; plural=n ==;\n", ""}) {
    const i18n::PluralRule rule = i18n::PluralRule::ofHeader(english);
    EXPECT_EQ(rule.count(), 2) << english;
    EXPECT_EQ(rule.formFor(1), 0) << english;
    EXPECT_EQ(rule.formFor(0), 1) << english;
    EXPECT_EQ(rule.formFor(3), 1) << english;
  }
}

}  // namespace
