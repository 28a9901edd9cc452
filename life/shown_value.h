// Values taken from outside (header items, rule values, file names) as a one-line message
// may quote them: nothing a terminal or a title bar would act on, and never overlong.
#pragma once

#include <string>
#include <string_view>

namespace life {

// Quoted values longer than this many characters are cut, with an ellipsis at the end.
inline constexpr size_t MaxShownCharacters = 120;

// `value` with every control character (C0, DEL, C1), line and paragraph separator and
// bidirectional control written as an escape (\n, \t, \r, \x1b, \u009b, \u202e), each byte
// that is not part of valid UTF-8 as \xNN, and cut to MaxShownCharacters (an escape counts
// as its length) with "…" at the end. Printable UTF-8 stays as it is, so names in any
// script read as written.
std::string shownValue(std::string_view value);

}  // namespace life
