// The numbering the screenshots use, for files that stand alone.
#include "devices/numbered_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "devices/screenshot.h"

namespace devices {

int createNumberedFile(const std::string& folder, const char* extension, std::string& path,
                       std::string& error) {
  const std::string prefix = (folder.empty() ? std::string(".") : folder) + "/life-";
  for (int number = 1; number <= MaxScreenshotNumber; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    path = prefix + name + extension;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno == EEXIST) continue;
    error = std::strerror(errno);
    return -1;
  }
  path = prefix + "0001" + extension;
  error = "life-0001" + std::string(extension) + " to life-" + std::to_string(MaxScreenshotNumber) +
          extension + " are all taken";
  return -1;
}

}  // namespace devices
