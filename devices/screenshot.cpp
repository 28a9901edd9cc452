// Screenshot naming and writing: the name is taken with an exclusive create, so two
// programs in the same directory never write the same file.
#include "devices/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "devices/palette_png.h"

namespace devices {

bool saveScreenshot(const runtime::Screen& screen, const std::string& directory, std::string& path, std::string& error) {
  const std::string prefix = (directory.empty() ? std::string(".") : directory) + "/life-";
  for (int number = 1; number <= MaxScreenshotNumber; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", number);
    path = prefix + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = "cannot save screenshot " + path + ": " + std::strerror(errno);
      return false;
    }
    ::close(fd);
    std::string reason;
    if (!writeScreenPng(path.c_str(), screen, reason)) {
      error = "cannot save screenshot: " + reason;
      return false;
    }
    return true;
  }
  error = "cannot save screenshot: " + prefix + "0001.png to life-" + std::to_string(MaxScreenshotNumber) +
          ".png are all taken";
  return false;
}

}  // namespace devices
