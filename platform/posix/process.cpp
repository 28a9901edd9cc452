// The process on POSIX: descriptors, signals, the C library's clock and the XDG folders.
#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/files.h"
#include "platform/posix/xdg_pictures.h"

namespace platform {

void prepareProcess() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open gives the lowest free number, which is this one: the lower ones are open.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) close(null);
  }
  // A screenshot's line on stdout must not end the program when stdout is a pipe whose
  // reader has gone (life | head -n 1): the write just fails.
  std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> commandLine(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::tm localTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

std::string picturesFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  const char* config = std::getenv("XDG_CONFIG_HOME");
  return xdgPicturesFolder(home, config != nullptr ? config : "", std::getenv("XDG_PICTURES_DIR"));
}

}  // namespace platform
