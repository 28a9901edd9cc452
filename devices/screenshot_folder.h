// Where screenshots go: the folder the user named, checked at start, or else the user's
// Pictures folder (XDG_PICTURES_DIR, as xdg-user-dir finds it) when it exists, or else the
// current directory.
#pragma once

#include <string>

namespace devices {

// The Pictures folder named in user-dirs.dirs under configHome (empty: home/.config), or
// else by the environment's XDG_PICTURES_DIR (may be null); "$HOME" in the value is home.
// Empty when none is named, when it names the home folder itself (the way to switch it
// off) or when it is not an existing folder.
std::string picturesFolder(const std::string& home, const std::string& configHome,
                           const char* environmentValue);

// The folder to save in, as an absolute path. `named` is the --screenshot-dir value, empty
// when none was given. False and one line (without a line end) when the named folder is
// not an existing folder this user can write in.
bool chooseScreenshotFolder(const std::string& named, std::string& folder, std::string& error);

}  // namespace devices
