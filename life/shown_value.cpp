// Strict UTF-8 decoding (no overlong forms, no surrogates, nothing past U+10FFFF) with the
// characters that change what a terminal or a title shows replaced by their escapes.
#include "life/shown_value.h"

#include <cstdint>
#include <cstdio>

namespace life {

namespace {

// The code point of the valid UTF-8 sequence at the start of `text` and its length, or a
// length of 0 when the first byte does not start one.
struct Decoded {
  uint32_t codePoint = 0;
  size_t length = 0;
};

Decoded decodeUtf8(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t first = byte(0);
  if (first < 0x80) return {first, 1};
  size_t length = 0;
  uint32_t code = 0, lowest = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2, code = first & 0x1Fu, lowest = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, code = first & 0x0Fu, lowest = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, code = first & 0x07u, lowest = 0x10000;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return {};
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// Characters that move the cursor, start a terminal command, break the line or turn the
// text's direction round: shown, never sent.
bool needsEscape(uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
         code == 0x200E || code == 0x200F || code == 0x061C;
}

// A byte outside valid UTF-8 (rawByte) or a character that needs escaping, as an escape.
std::string escapeFor(uint32_t code, bool rawByte) {
  if (!rawByte && code == '\n') return "\\n";
  if (!rawByte && code == '\r') return "\\r";
  if (!rawByte && code == '\t') return "\\t";
  char text[12];
  if (rawByte || code < 0x80) {
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(code));
  } else {
    std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(code));
  }
  return text;
}

}  // namespace

std::string shownValue(std::string_view value) {
  std::string out;
  size_t characters = 0;
  // Each piece is one character as shown (an escape is several); the last place that
  // leaves room for the ellipsis is kept, so a cut never splits an escape or a character.
  size_t cutAt = std::string::npos;
  while (!value.empty()) {
    const Decoded d = decodeUtf8(value);
    std::string piece;
    size_t width = 1;
    if (d.length == 0) {
      piece = escapeFor(static_cast<uint8_t>(value[0]), true);
      width = piece.size();
      value.remove_prefix(1);
    } else {
      if (needsEscape(d.codePoint)) {
        piece = escapeFor(d.codePoint, false);
        width = piece.size();
      } else {
        piece.assign(value.substr(0, d.length));
      }
      value.remove_prefix(d.length);
    }
    if (characters + width > MaxShownCharacters - 1 && cutAt == std::string::npos)
      cutAt = out.size();
    if (characters + width > MaxShownCharacters) {
      out.resize(cutAt);
      out += "\u2026";
      return out;
    }
    out += piece;
    characters += width;
  }
  return out;
}

}  // namespace life
