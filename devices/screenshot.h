// Screenshots: the screen as it stands, at its native size, as life-0001.png,
// life-0002.png, ... (the first unused number) in a directory.
#pragma once

#include <string>

#include "runtime/screen.h"

namespace devices {

inline constexpr int MaxScreenshotNumber = 9999;

// Writes the next screenshot into directory; true and its path, or false and one line
// saying why (nothing else changes then).
bool saveScreenshot(const runtime::Screen& screen, const std::string& directory, std::string& path, std::string& error);

}  // namespace devices
