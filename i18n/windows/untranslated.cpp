// Windows's C library has no gettext, and Debian builds no libintl for mingw: there the
// messages stay in English (the screens, which are never translated, are as everywhere).
#include "i18n/translate.h"

namespace i18n {

const char* translate(const char* message) { return message; }

const char* translatePlural(const char* one, const char* many, unsigned long n) {
  return n == 1 ? one : many;
}

void useUserLanguage(const std::string&) {}

}  // namespace i18n
