// The .mo layout: a header of 32-bit words (magic, revision, count, the offsets of the
// originals' and the translations' tables of (length, offset) pairs, and of an optional hash
// table, which this reader does without), in either byte order, then the strings, each
// ended by a NUL. A plural message's original is "one\0many" and its translation the
// forms one after another.
#include "i18n/mo_catalogue.h"

#include <algorithm>

#include "i18n/format_arguments.h"

namespace i18n {

namespace {

constexpr std::uint32_t Magic = 0x950412de;
constexpr std::uint32_t SwappedMagic = 0xde120495;
constexpr size_t HeaderSize = 7 * 4;

class Words {
 public:
  explicit Words(std::string_view bytes) : bytes_(bytes) {}
  bool swapped = false;
  // The 32-bit word at `at`; the caller has checked that it is inside.
  std::uint32_t at(size_t at) const {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + i]));
      value |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return value;
  }
  // The string of a table's pair at `pair` (inside the bytes, as the caller has checked):
  // false unless the string is inside them too and ended by a NUL.
  bool string(size_t pair, std::uint32_t& offset, std::uint32_t& length) const {
    length = at(pair);
    offset = at(pair + 4);
    const std::uint64_t end = std::uint64_t{offset} + length;
    return end < bytes_.size() && bytes_[end] == '\0';
  }

 private:
  std::string_view bytes_;
};

std::string_view firstPart(std::string_view text) { return text.substr(0, text.find('\0')); }

// The charset of the header's Content-Type; UTF-8 when it names none.
bool inUtf8(std::string_view header) {
  const size_t named = header.find("charset=");
  if (named == std::string_view::npos) return true;
  std::string charset;
  for (size_t at = named + 8; at < header.size() && header[at] != '\n' && header[at] != ' '; ++at)
    charset +=
        static_cast<char>(header[at] >= 'a' && header[at] <= 'z' ? header[at] - 32 : header[at]);
  return charset == "UTF-8" || charset == "UTF8" || charset == "ASCII" || charset == "US-ASCII";
}

// Each form must be there and take the arguments of the English singular or of the plural;
// an original that is no printf format (its arguments unreadable even against itself) is
// never used as one, and its translation stands as it is.
bool takesItsArguments(std::string_view original, std::string_view translation) {
  const std::string_view one = firstPart(original);
  const std::string_view many =
      one.size() < original.size() ? original.substr(one.size() + 1) : one;
  const bool format = sameFormatArguments(one, one) || sameFormatArguments(many, many);
  for (size_t at = 0; at <= translation.size();) {
    const std::string_view form = firstPart(translation.substr(at));
    if (form.empty()) return false;
    if (format && !sameFormatArguments(one, form) && !sameFormatArguments(many, form)) return false;
    at += form.size() + 1;
  }
  return true;
}

}  // namespace

bool MoCatalogue::read(std::string bytes) {
  bytes_ = std::move(bytes);
  entries_.clear();
  rule_ = PluralRule();
  const std::string_view all(bytes_);
  Words words(all);
  if (all.size() < HeaderSize) return false;
  const std::uint32_t magic = words.at(0);
  if (magic != Magic && magic != SwappedMagic) return false;
  words.swapped = magic == SwappedMagic;
  // Revisions 0 and 1 share the tables; 1 adds strings for other systems, not read here.
  if ((words.at(4) >> 16) > 1) return false;
  const std::uint64_t count = words.at(8);
  const std::uint64_t originals = words.at(12);
  const std::uint64_t translations = words.at(16);
  if (originals + count * 8 > all.size() || translations + count * 8 > all.size()) return false;

  std::vector<Entry> entries;
  entries.reserve(count);
  std::string_view header;
  for (std::uint64_t i = 0; i < count; ++i) {
    Entry entry{};
    if (!words.string(originals + i * 8, entry.original, entry.originalSize) ||
        !words.string(translations + i * 8, entry.translation, entry.translationSize))
      return false;
    const std::string_view original = all.substr(entry.original, entry.originalSize);
    const std::string_view translation = all.substr(entry.translation, entry.translationSize);
    if (original.empty()) {
      header = translation;
    } else if (takesItsArguments(original, translation)) {
      entry.originalSize = static_cast<std::uint32_t>(firstPart(original).size());
      entries.push_back(entry);
    }
  }
  if (!inUtf8(header)) return false;
  // msgfmt writes the originals sorted; sorting them again costs little and spares the
  // search from trusting the file.
  std::sort(entries.begin(), entries.end(),
            [this](const Entry& a, const Entry& b) { return originalOf(a) < originalOf(b); });
  entries_ = std::move(entries);
  rule_ = PluralRule::ofHeader(header);
  return true;
}

const MoCatalogue::Entry* MoCatalogue::lookUp(std::string_view message) const {
  const auto found = std::lower_bound(
      entries_.begin(), entries_.end(), message,
      [this](const Entry& entry, std::string_view key) { return originalOf(entry) < key; });
  return found != entries_.end() && originalOf(*found) == message ? &*found : nullptr;
}

const char* MoCatalogue::find(std::string_view message) const {
  const Entry* entry = lookUp(message);
  return entry != nullptr ? bytes_.data() + entry->translation : nullptr;
}

const char* MoCatalogue::findPlural(std::string_view one, unsigned long n) const {
  const Entry* entry = lookUp(one);
  if (entry == nullptr) return nullptr;
  std::string_view rest =
      std::string_view(bytes_).substr(entry->translation, entry->translationSize);
  for (int form = rule_.formFor(n); form > 0; --form) {
    const size_t end = rest.find('\0');
    if (end == std::string_view::npos) return nullptr;  // the catalogue has fewer forms
    rest.remove_prefix(end + 1);
  }
  return rest.data();
}

}  // namespace i18n
