// The catalogues on Windows, whose C library has no gettext (nor does Debian build a
// libintl for mingw): the language from LANGUAGE, LC_ALL, LC_MESSAGES or LANG when set, as
// gettext on Windows takes it, else the user's language of Windows's own menus and dialogs;
// the catalogue read once at start by the reader in mo_catalogue.h.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "i18n/language_choice.h"
#include "i18n/mo_catalogue.h"
#include "i18n/translate.h"
#include "platform/files.h"

namespace i18n {

namespace {

MoCatalogue& catalogue() {
  static MoCatalogue chosen;
  return chosen;
}

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// "pl-PL" for a Polish Windows; empty when Windows cannot name it.
std::string windowsLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  const LCID language = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) == 0 &&
      GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0)
    return std::string();
  std::string ascii;
  for (const wchar_t* c = name; *c != L'\0'; ++c) ascii += static_cast<char>(*c < 128 ? *c : '?');
  return ascii;
}

// A catalogue is a few kilobytes; a file far larger is no catalogue of this program's.
constexpr long LargestCatalogue = 16L << 20;

bool readFile(const std::string& path, std::string& bytes) {
  std::FILE* file = platform::openFile(path, "rb");
  if (file == nullptr) return false;
  bool read = false;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size >= 0 && size <= LargestCatalogue && std::fseek(file, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<size_t>(size));
      read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
  }
  std::fclose(file);
  return read;
}

}  // namespace

const char* translate(const char* message) {
  const char* found = catalogue().find(message);
  return found != nullptr ? found : message;
}

const char* translatePlural(const char* one, const char* many, unsigned long n) {
  const char* found = catalogue().findPlural(one, n);
  return found != nullptr ? found : n == 1 ? one : many;
}

void useUserLanguage(const std::string& folder) {
  const char* locale = environment("LC_ALL");
  if (locale == nullptr) locale = environment("LC_MESSAGES");
  if (locale == nullptr) locale = environment("LANG");
  const std::string system = locale == nullptr ? windowsLanguage() : std::string();
  if (locale == nullptr) locale = system.c_str();
  std::string bytes;
  for (const std::string& language : catalogueLanguages(locale, environment("LANGUAGE"))) {
    const std::string path = folder + "\\" + language + "\\LC_MESSAGES\\" + Domain + ".mo";
    if (readFile(path, bytes) && catalogue().read(std::move(bytes))) return;
    bytes.clear();
  }
  // No catalogue for the language (English, or one not translated): the English stands.
  catalogue().read(std::string());
}

}  // namespace i18n
