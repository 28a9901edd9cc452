// The screenshot folder: user-dirs.dirs read the way xdg-user-dir reads it (the file's line
// wins over the environment), and the named folder tried for writing at start, so a wrong
// one is said before the first PrintScreen, not after.
#include "devices/screenshot_folder.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace devices {

namespace {

bool isFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A value as the file writes it: "$HOME/Pictures" or "/absolute/path", quotes and all.
std::string expand(std::string value, const std::string& home) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (value == "$HOME") return home;
  if (value.starts_with("$HOME/")) return home + value.substr(5);
  return value;
}

std::string absolute(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

std::string picturesFolder(const std::string& home, const std::string& configHome,
                           const char* environmentValue) {
  std::string value = environmentValue != nullptr ? environmentValue : "";
  std::ifstream dirs((configHome.empty() ? home + "/.config" : configHome) + "/user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    if (line.starts_with("XDG_PICTURES_DIR=")) value = line.substr(17);
  }
  const std::string folder = expand(value, home);
  if (folder.empty() || folder.front() != '/') return {};
  if (absolute(folder) == absolute(home) || !isFolder(folder)) return {};
  return folder;
}

bool chooseScreenshotFolder(const std::string& named, std::string& folder, std::string& error) {
  if (named.empty()) {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string pictures =
        home != nullptr && *home != '\0'
            ? picturesFolder(home, config != nullptr ? config : "", std::getenv("XDG_PICTURES_DIR"))
            : std::string();
    folder = absolute(pictures.empty() ? "." : pictures);
    return true;
  }
  struct stat info {};
  if (::stat(named.c_str(), &info) != 0) {
    error = "screenshot directory " + named + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "screenshot directory " + named + ": " + std::strerror(ENOTDIR);
    return false;
  }
  if (::access(named.c_str(), W_OK | X_OK) != 0) {
    error = "screenshot directory " + named + ": " + std::strerror(errno);
    return false;
  }
  folder = absolute(named);
  return true;
}

}  // namespace devices
