// The language names taken apart as gettext does: language_COUNTRY.codeset@modifier, of
// which the folders are named by the language and the country.
#include "i18n/language_choice.h"

#include <string_view>

namespace i18n {

namespace {

bool speaksEnglishOnly(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.");
}

void addFolders(std::string_view name, std::vector<std::string>& folders) {
  name = name.substr(0, name.find_first_of(".@"));
  std::string plain(name);
  for (char& c : plain)
    if (c == '-') c = '_';
  // A name that could step out of the catalogues' folder is nobody's language.
  if (plain.empty() || plain.find_first_of("/\\:") != std::string::npos || plain[0] == '_') return;
  folders.push_back(plain);
  const size_t country = plain.find('_');
  if (country != std::string::npos) folders.push_back(plain.substr(0, country));
}

}  // namespace

std::vector<std::string> catalogueLanguages(const char* locale, const char* languageList) {
  std::vector<std::string> folders;
  if (locale == nullptr || *locale == '\0' || speaksEnglishOnly(locale)) return folders;
  if (languageList == nullptr || *languageList == '\0') {
    addFolders(locale, folders);
    return folders;
  }
  for (std::string_view list = languageList; !list.empty();) {
    const size_t colon = list.find(':');
    const std::string_view name = list.substr(0, colon);
    if (speaksEnglishOnly(name)) break;
    if (!name.empty()) addFolders(name, folders);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return folders;
}

}  // namespace i18n
