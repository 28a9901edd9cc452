// Where screenshots go: the folder the user named, checked at start, or else the user's
// Pictures folder (on a freedesktop session XDG_PICTURES_DIR, as xdg-user-dir finds it; on
// Windows the Pictures known folder) when it exists, or else the current directory.
#pragma once

#include <string>

namespace devices {

// The folder to save in, as an absolute path. `named` is the --screenshot-dir value, empty
// when none was given. False and one line (without a line end) when the named folder is
// not an existing folder this user can write in.
bool chooseScreenshotFolder(const std::string& named, std::string& folder, std::string& error);

}  // namespace devices
