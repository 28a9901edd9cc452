// The Pictures folder of a freedesktop session, found the way xdg-user-dir finds it.
#pragma once

#include <string>

namespace platform {

// The Pictures folder named in user-dirs.dirs under configHome (empty: home/.config), or
// else by the environment's XDG_PICTURES_DIR (may be null); "$HOME" in the value is home.
// Empty when none is named, when it names the home folder itself (the way to switch it
// off) or when it is not an existing folder.
std::string xdgPicturesFolder(const std::string& home, const std::string& configHome,
                              const char* environmentValue);

}  // namespace platform
