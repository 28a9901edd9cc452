// user-dirs.dirs read the way xdg-user-dir reads it: the file's line wins over the
// environment.
#include "platform/posix/xdg_pictures.h"

#include <fstream>

#include "platform/files.h"

namespace platform {

namespace {

// A value as the file writes it: "$HOME/Pictures" or "/absolute/path", quotes and all.
std::string expand(std::string value, const std::string& home) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (value == "$HOME") return home;
  if (value.starts_with("$HOME/")) return home + value.substr(5);
  return value;
}

}  // namespace

std::string xdgPicturesFolder(const std::string& home, const std::string& configHome,
                              const char* environmentValue) {
  std::string value = environmentValue != nullptr ? environmentValue : "";
  std::ifstream dirs((configHome.empty() ? home + "/.config" : configHome) + "/user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    if (line.starts_with("XDG_PICTURES_DIR=")) value = line.substr(17);
  }
  const std::string folder = expand(value, home);
  if (folder.empty() || folder.front() != '/') return {};
  if (absolutePath(folder) == absolutePath(home) || !isFolder(folder)) return {};
  return folder;
}

}  // namespace platform
