// The key texts of the keys that type no character: the control characters of Enter,
// Backspace, Tab and Esc, and the old keyboard's scan codes of the cursor and function keys.
// Every device gives these same texts; the browser page's table is generated from them.
#pragma once

#include <cstdint>

namespace runtime::keycodes {

inline constexpr uint8_t Enter = 13;
inline constexpr uint8_t Backspace = 8;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t Escape = 27;

// Scan codes, given as (0, scan code).
inline constexpr uint8_t Up = 72;
inline constexpr uint8_t Down = 80;
inline constexpr uint8_t Left = 75;
inline constexpr uint8_t Right = 77;
inline constexpr uint8_t Home = 71;
inline constexpr uint8_t End = 79;
inline constexpr uint8_t PageUp = 73;
inline constexpr uint8_t PageDown = 81;
inline constexpr uint8_t Insert = 82;
inline constexpr uint8_t Delete = 83;

// F1 to F12: 59 to 68, then 133 and 134 (F11 and F12 came later and got codes of their own).
constexpr uint8_t functionKey(int number) {
  return static_cast<uint8_t>(number <= 10 ? 58 + number : 122 + number);
}

}  // namespace runtime::keycodes
