// Which catalogues to look for, from the user's language as gettext reads it, for systems
// whose C library has no gettext to choose (Windows).
#pragma once

#include <string>
#include <vector>

namespace i18n {

// The catalogues' language folders to try, in order, for a locale name ("pl_PL.UTF-8",
// "pl-PL" as Windows writes it, "C") and the LANGUAGE list ("pl:de"; null or empty when
// unset): for each language its country's folder, then the language's ("pl_PL", "pl").
// Nothing for the C and POSIX locales, which speak English whatever LANGUAGE says, nor
// after a "C" in the list.
std::vector<std::string> catalogueLanguages(const char* locale, const char* languageList);

}  // namespace i18n
