// Choosing the language once at start and formatting translated messages.
#include "i18n/translate.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>

namespace i18n {

std::string format(const char* pattern, ...) {
  std::va_list args;
  va_start(args, pattern);
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string text;
  if (size > 0) {
    text.resize(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, again);
    text.resize(static_cast<size_t>(size));
  }
  va_end(again);
  return text;
}

void useUserLanguage(const std::string& folder) {
  // Never LC_ALL: a Polish LC_NUMERIC would read "0,5" where the prompt has always read
  // "0.5", and print numbers with a comma. Nor LC_CTYPE: Xlib would then write the window's
  // WM_NAME in whatever encoding it makes of the locale (under C.UTF-8 a type named "UTF-8"
  // that window managers and tools cannot read); the catalogue's codeset below is enough.
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(Domain, folder.c_str());
  // Window titles and the page need UTF-8 whatever the terminal's character set.
  bind_textdomain_codeset(Domain, "UTF-8");
}

}  // namespace i18n
