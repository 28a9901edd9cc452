// Each format read into the type of each argument it takes, by position (a width or a
// precision given as '*' takes an int of its own); a text without conversions takes none.
#include "i18n/format_arguments.h"

#include <optional>
#include <string>
#include <vector>

namespace i18n {

namespace {

// The type of each argument, the first at [0]; an empty one is a position no conversion took.
using Arguments = std::vector<std::string>;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isOneOf(char c, std::string_view set) { return c != '\0' && set.find(c) != set.npos; }

class FormatReader {
 public:
  explicit FormatReader(std::string_view format) : text_(format) {}

  std::optional<Arguments> read() {
    while (at_ < text_.size()) {
      if (text_[at_++] != '%') continue;
      if (peek() == '%') {
        ++at_;
        continue;
      }
      if (!conversion()) return std::nullopt;
    }
    // printf cannot skip an argument: every position up to the last is taken.
    for (const std::string& type : types_)
      if (type.empty()) return std::nullopt;
    return types_;
  }

 private:
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  // "2$", the position that names an argument; 0 where none is named.
  size_t position() {
    size_t end = at_;
    size_t value = 0;
    while (end < text_.size() && isDigit(text_[end]) && value < 1000)
      value = value * 10 + static_cast<size_t>(text_[end++] - '0');
    if (end == at_ || end >= text_.size() || text_[end] != '$' || value == 0 || value >= 1000)
      return 0;
    at_ = end + 1;
    return value;
  }

  bool take(size_t named, const std::string& type) {
    const int byPosition = named != 0 ? 1 : 0;
    if (positional_ == -1) positional_ = byPosition;
    // A format names all its arguments by position or none of them.
    if (positional_ != byPosition) return false;
    const size_t index = (byPosition ? named : ++sequential_) - 1;
    if (types_.size() <= index) types_.resize(index + 1);
    if (types_[index].empty()) types_[index] = type;
    return types_[index] == type;
  }

  bool conversion() {
    const size_t named = position();
    while (isOneOf(peek(), "-+ #0'")) ++at_;
    for (int part = 0; part < 2; ++part) {  // the width, then the precision
      if (part == 1) {
        if (peek() != '.') break;
        ++at_;
      }
      if (peek() == '*') {
        ++at_;
        if (!take(position(), "int")) return false;
      } else {
        while (isDigit(peek())) ++at_;
      }
    }
    std::string size;
    for (std::string_view mark : {"hh", "ll", "I64", "I32", "h", "l", "L", "q", "j", "z", "t"}) {
      if (text_.substr(at_, mark.size()) == mark) {
        size = mark;
        at_ += mark.size();
        break;
      }
    }
    // The short ones reach printf as an int; the two spellings of 64 bits are one type.
    if (size == "h" || size == "hh" || size == "I32") size.clear();
    if (size == "q" || size == "I64") size = "ll";
    const char letter = peek();
    ++at_;
    if (isOneOf(letter, "diouxXc")) return take(named, size + "int");
    if (isOneOf(letter, "eEfFgGaA")) return take(named, size == "L" ? "long double" : "double");
    if (isOneOf(letter, "sSpC")) return take(named, size + letter);
    return false;  // %n, which writes through its argument, or no conversion at all
  }

  std::string_view text_;
  size_t at_ = 0;
  Arguments types_;
  size_t sequential_ = 0;
  int positional_ = -1;  // unknown until the first argument
};

}  // namespace

bool sameFormatArguments(std::string_view original, std::string_view translation) {
  const std::optional<Arguments> wanted = FormatReader(original).read();
  const std::optional<Arguments> given = FormatReader(translation).read();
  return wanted && given && *wanted == *given;
}

}  // namespace i18n
