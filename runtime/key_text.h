// A key as the program sees it: empty (no key), one code page 852 character,
// or two characters (0, then the scan code of the old keyboard) for keys without one.
#pragma once

#include <cstdint>
#include <string_view>

namespace runtime {

struct KeyText {
  uint8_t length = 0;
  char bytes[2] = {0, 0};

  static constexpr KeyText character(uint8_t code) {
    return KeyText{1, {static_cast<char>(code), 0}};
  }
  static constexpr KeyText scanCode(uint8_t code) {
    return KeyText{2, {0, static_cast<char>(code)}};
  }

  constexpr bool empty() const { return length == 0; }
  constexpr std::string_view view() const { return {bytes, length}; }
  // Whole-text comparison: a two-character text never equals a one-character one.
  friend constexpr bool operator==(const KeyText& a, const KeyText& b) {
    return a.view() == b.view();
  }
};

// Changes only a to z; every other character stays.
KeyText toUpperCase(KeyText key);

}  // namespace runtime
