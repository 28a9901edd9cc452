// The messages the program has gained since its screens were drawn (stderr lines, --help,
// window titles), in the user's language through gettext. The screens themselves are never
// translated: they are data, not messages.
#pragma once

#include <string>

namespace i18n {

// The catalogue's name: share/locale/LANG/LC_MESSAGES/life.mo.
inline constexpr const char* Domain = "life";

// The message in the user's language, or itself when no catalogue has it.
const char* translate(const char* message);

// The form of the message for the number n (Polish has three: 1 plik, 2 pliki, 5 plików).
const char* translatePlural(const char* one, const char* many, unsigned long n);

// The C library's words for an errno value (strerror's), in the user's language: glibc's
// own catalogue has them; Windows's C library speaks English only, so there the common
// reasons come from the program's catalogue.
const char* systemReason(int code);

// printf into a string, for translated formats whose arguments may change places (%1$s).
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// A line the program says for itself: its name, then the message ("life: ...").
std::string programLine(const std::string& message);

// Takes the language from the environment as gettext reads it (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) and the catalogues from `folder`. Sets only the messages' and the
// characters' categories: numbers are read and printed as they always were.
void useUserLanguage(const std::string& folder);

}  // namespace i18n

// The usual gettext marks, which the template's extraction looks for.
#define _(message) ::i18n::translate(message)
#define N_(message) message
#define P_(one, many, n) ::i18n::translatePlural(one, many, n)
