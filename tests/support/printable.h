// Test values as ctest names them: gtest prints a case's value into its name, and a name
// with a line break, a control character or bytes that are no UTF-8 (code page 852's) is
// cut short or unreadable, so that two cases may share one.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace support {

// The text with control characters and bytes outside whole UTF-8 sequences as \xNN.
inline std::string printable(std::string_view text) {
  std::string shown;
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    size_t length = byte < 0x80                   ? 1
                    : byte >= 0xF0 && byte < 0xF5 ? 4
                    : byte >= 0xE0                ? 3
                    : byte >= 0xC2 && byte < 0xE0 ? 2
                                                  : 0;
    for (size_t next = 1; next < length; ++next)
      if (at + next >= text.size() || (static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80)
        length = 0;
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
      ++at;
    } else {
      shown.append(text.substr(at, length));
      at += length;
    }
  }
  return shown;
}

}  // namespace support
