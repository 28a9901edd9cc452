// A translation must ask printf for the arguments its original's caller passes, no more,
// no fewer and of the same types, in whatever order it names them.
#include "i18n/format_arguments.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* original;
  const char* translation;
  bool same;
};

TEST(FormatArguments, MustMatchTheOriginals) {
  const Case cases[] = {
      {"plain", "zwykły tekst", true},
      {"%s: %d", "%s — %d", true},
      {"100%% done", "gotowe w 100%%", true},
      {"%5.2f and %-3lld", "%f i %lld", true},
      {"%s wrote %s", "%2$s napisał %1$s", true},
      {"%s: %d", "%2$d: %1$s", true},
      {"%s", "%1$s, %1$s", true},
      {"%*d", "%*d", true},
      {"%*d", "%2$*1$d", true},
      {"%s", "%s %s", false},
      {"%s %s", "%s", false},
      {"%s", "", false},
      {"plain", "%s", false},
      {"%s: %d", "%2$s: %1$d", false},
      {"%d", "%s", false},
      {"%lld", "%d", false},
      {"%*d", "%d", false},
      {"%d", "%n", false},
      {"%d", "%d%n", false},
      {"%s %d", "%1$s %d", false},
      {"%s %s", "%2$s", false},
      {"%s", "%1$s %3$s", false},
      {"%s", "%", false},
      {"%s", "%y", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(i18n::sameFormatArguments(c.original, c.translation), c.same)
        << '"' << c.original << "\" as \"" << c.translation << '"';
}

}  // namespace
