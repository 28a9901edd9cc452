// Pattern files for --pattern and for files dropped on the board: read from disk and
// handed to the engine's reader, with one line naming the file when they are refused.
#pragma once

#include <string>

#include "life/pattern.h"

namespace app {

// Larger files are refused unread: no pattern that fits the board comes near this.
inline constexpr long MaxPatternFileBytes = 1L << 20;

// Reads and checks the file. On failure `pattern` is unchanged and `error` is one line
// such as "glider.rle:3: a run count of 0" or "gun.rle: cannot read it (No such file...)".
bool loadPatternFile(const std::string& path, life::Pattern& pattern, std::string& error);

}  // namespace app
