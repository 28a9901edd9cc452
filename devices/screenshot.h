// Screenshots: the screen as it stands, at its native size, as life-0001.png,
// life-0002.png, ... (the first unused number) in a directory; on the board screen the
// board goes beside it as text under the same number (life-0001.rle).
#pragma once

#include <array>
#include <string>

#include "runtime/screen.h"

namespace devices {

inline constexpr int MaxScreenshotNumber = 9999;

// Writes the next screenshot into directory in the standard palette; true and its path,
// or false and one line saying why (nothing else changes then).
bool saveScreenshot(const runtime::Screen& screen, const std::string& directory, std::string& path,
                    std::string& error);

// The same in the palette the window shows, and, when boardText is given, the board as
// life-NNNN.rle beside the picture: a number is taken only when both names are free.
bool saveScreenshot(const runtime::Screen& screen, const std::array<runtime::Rgb, 16>& palette,
                    const std::string& directory, const std::string* boardText, std::string& path,
                    std::string& error);

}  // namespace devices
