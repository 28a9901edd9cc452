// Choosing the language once at start and formatting translated messages.
#include "i18n/translate.h"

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

std::string programLine(const std::string& message) {
  // TRANSLATORS: the program's name before one of its messages.
  return format(_("life: %s"), message.c_str());
}

}  // namespace i18n
