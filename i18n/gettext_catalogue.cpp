// The catalogues through the C library's gettext (glibc's libintl).
#include <libintl.h>

#include <clocale>
#include <cstring>

#include "i18n/translate.h"

namespace i18n {

const char* translate(const char* message) { return dgettext(Domain, message); }

const char* translatePlural(const char* one, const char* many, unsigned long n) {
  return dngettext(Domain, one, many, n);
}

const char* systemReason(int code) { return std::strerror(code); }

void useUserLanguage(const std::string& folder) {
  // Never LC_ALL: a Polish LC_NUMERIC would read "0,5" where the prompt has always read
  // "0.5", and print numbers with a comma. Nor LC_CTYPE: Xlib would then write the window's
  // WM_NAME in whatever encoding it makes of the locale (under C.UTF-8 a type named "UTF-8"
  // that window managers and tools cannot read); the catalogue's codeset below is enough.
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(Domain, folder.c_str());
  // Window titles and the page need UTF-8 whatever the terminal's character set.
  bind_textdomain_codeset(Domain, "UTF-8");
  // The C library's own messages (strerror's "Brak dostępu") too: in the C character type
  // they would lose their Polish letters to question marks.
  bind_textdomain_codeset("libc", "UTF-8");
}

}  // namespace i18n
