// The browser build's messages: the page holds the catalogues (life_messages.js, built from
// the same po/ files) and has chosen the language from navigator.languages; each message is
// asked for once and kept, so the running program asks nothing. (The C library's gettext of
// this emscripten faults on reading a catalogue.)
#include <emscripten.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "i18n/translate.h"

// clang-format off
// The translation's form for n (0 for a message without plural forms) and its length in
// UTF-8 bytes; -1 when the page's language has none, so the English text stands.
EM_JS(int, lifePageFindMessage, (const char* one, const char* many, double n, int* form), {
  const found = Module.lifePage.message(UTF8ToString(one), many ? UTF8ToString(many) : null, n);
  if (found === null) return -1;
  HEAP32[form >> 2] = found.form;
  return lengthBytesUTF8(found.text);
});
EM_JS(void, lifePageCopyMessage, (const char* one, const char* many, double n, char* out, int size), {
  const found = Module.lifePage.message(UTF8ToString(one), many ? UTF8ToString(many) : null, n);
  stringToUTF8(found.text, out, size);
});
// clang-format on

namespace i18n {

namespace {

// Keyed by the message's own text and the form: the marks pass string literals.
std::map<std::pair<const char*, int>, std::string>& kept() {
  static std::map<std::pair<const char*, int>, std::string> messages;
  return messages;
}

const char* look(const char* one, const char* many, unsigned long n) {
  int form = 0;
  const int size = lifePageFindMessage(one, many, static_cast<double>(n), &form);
  if (size < 0) return many != nullptr && n != 1 ? many : one;
  auto [place, fresh] = kept().try_emplace({one, form});
  if (fresh) {
    place->second.resize(static_cast<size_t>(size) + 1);
    lifePageCopyMessage(one, many, static_cast<double>(n), place->second.data(), size + 1);
    place->second.resize(static_cast<size_t>(size));
  }
  return place->second.c_str();
}

}  // namespace

const char* translate(const char* message) { return look(message, nullptr, 1); }

const char* translatePlural(const char* one, const char* many, unsigned long n) {
  return look(one, many, n);
}

// The browser's C library has no catalogue of its reasons: they stay as it words them.
const char* systemReason(int code) { return std::strerror(code); }

// The page chose the language before the program started.
void useUserLanguage(const std::string&) {}

}  // namespace i18n
