// A compiled gettext catalogue (.mo) read without the C library's gettext, for systems that
// have none (Windows): every offset checked once as it is read, so no catalogue, however
// cut short or made up, is read past its end, and no translation may ask a format for
// arguments its original does not pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/plural_rule.h"

namespace i18n {

class MoCatalogue {
 public:
  MoCatalogue() = default;
  // The messages point into the catalogue's own bytes.
  MoCatalogue(const MoCatalogue&) = delete;
  MoCatalogue& operator=(const MoCatalogue&) = delete;

  // Takes a catalogue's bytes; false, and no messages kept, when they are not a catalogue
  // in UTF-8 (or plain ASCII). Messages whose translation is empty or does not take its
  // original's arguments are left out, so their English stands.
  bool read(std::string bytes);

  // The translation of the message, or null when the catalogue has none.
  const char* find(std::string_view message) const;
  // The form for n of the message whose English singular is `one`, chosen by the
  // catalogue's own rule; null when it has none.
  const char* findPlural(std::string_view one, unsigned long n) const;

  // The messages kept (the header not counted).
  size_t size() const { return entries_.size(); }
  const PluralRule& pluralRule() const { return rule_; }

 private:
  // Places in bytes_, checked as the catalogue was read.
  struct Entry {
    std::uint32_t original, originalSize;        // the English singular alone, for the search
    std::uint32_t translation, translationSize;  // the forms, each ended by a NUL
  };
  std::string_view originalOf(const Entry& entry) const {
    return std::string_view(bytes_).substr(entry.original, entry.originalSize);
  }
  const Entry* lookUp(std::string_view message) const;

  std::string bytes_;
  std::vector<Entry> entries_;  // sorted by original
  PluralRule rule_;
};

}  // namespace i18n
