// The catalogues looked for, from the locale's name and the LANGUAGE list, as gettext
// chooses them.
#include "i18n/language_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* locale;
  const char* list;
  std::vector<std::string> folders;
};

TEST(CatalogueLanguages, FollowTheLocaleAndTheLanguageList) {
  const Case cases[] = {
      {"pl_PL.UTF-8", nullptr, {"pl_PL", "pl"}},
      {"pl-PL", nullptr, {"pl_PL", "pl"}},  // as Windows names it
      {"pl", "", {"pl"}},
      {"pl_PL@euro", nullptr, {"pl_PL", "pl"}},
      {"en_US.UTF-8", nullptr, {"en_US", "en"}},
      {"en_US.UTF-8", "pl:de_AT", {"pl", "de_AT", "de"}},
      {"de_DE", "pl::en", {"pl", "en"}},
      {"pl_PL", "de:C:pl", {"de"}},  // C ends the list: English from there on
      // The C locale speaks English whatever LANGUAGE says.
      {"C", "pl", {}},
      {"C.UTF-8", "pl", {}},
      {"POSIX", nullptr, {}},
      {"", "pl", {}},
      {nullptr, "pl", {}},
      // No name may lead out of the catalogues' folder.
      {"../../x", nullptr, {}},
      {"a/b", nullptr, {}},
      {"a\\b", nullptr, {}},
      {"c:x", nullptr, {}},
      {"_PL", nullptr, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(i18n::catalogueLanguages(c.locale, c.list), c.folders)
        << (c.locale ? c.locale : "(none)") << " with LANGUAGE=" << (c.list ? c.list : "(unset)");
  }
}

}  // namespace
