// Fuzzes the .mo reader the Windows build takes its catalogues with (a catalogue is a file
// from disk) and its plural rules. Beyond the sanitizers, which catch any read past the
// bytes, it checks that a refused catalogue keeps no message and that every form chosen is
// one of the rule's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "i18n/mo_catalogue.h"
#include "i18n/plural_rule.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "mo catalogue: %s\n", what);
  std::abort();
}

void checkRule(const i18n::PluralRule& rule) {
  for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 22ul, 101ul, 1000000ul, ~0ul}) {
    const int form = rule.formFor(n);
    if (form < 0 || form >= rule.count()) fail("a form out of the rule's range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  i18n::MoCatalogue catalogue;
  if (!catalogue.read(bytes)) {
    if (catalogue.size() != 0 || catalogue.find("held") != nullptr)
      fail("a refused catalogue kept messages");
  } else {
    checkRule(catalogue.pluralRule());
    for (const char* message : {"held", "unknown option '%s'", "pace: %d generation a second", ""})
      for (unsigned long n : {1ul, 2ul, 5ul}) {
        catalogue.find(message);
        catalogue.findPlural(message, n);
      }
  }
  // The same bytes as a Plural-Forms value.
  if (const auto rule = i18n::PluralRule::parse(std::string_view(bytes))) checkRule(*rule);
  return 0;
}
