// Whether a translated printf format takes the same arguments as its original: a catalogue
// is a file from disk, and a translation that asks for one more %s would read past what
// the caller passed.
#pragma once

#include <string_view>

namespace i18n {

// True when the translation's conversions take the same arguments, each of the same type,
// as the original's (in any order, through %1$s); false when either has a conversion that
// is not a plain printf one (%n is refused outright).
bool sameFormatArguments(std::string_view original, std::string_view translation);

}  // namespace i18n
