// Regular files on POSIX systems. The name is looked at before it is opened, so a FIFO is
// never opened (no writer would ever come) and a device never sees an open it might act
// upon (/dev/ptmx makes a terminal); the open itself does not block and takes no
// controlling terminal, and the descriptor is looked at again, in case the name changed
// in between.
#include "app/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "i18n/translate.h"

namespace app {

namespace {

bool failed(std::string& whyNot, int code) {
  whyNot = i18n::systemReason(code);
  return false;
}

}  // namespace

bool readRegularFile(const std::string& path, size_t limit, std::string& bytes,
                     std::string& whyNot) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return failed(whyNot, errno);
  if (!S_ISREG(info.st_mode)) {
    whyNot = _(NotARegularFile);
    return false;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failed(whyNot, errno);
  const auto closeAnd = [fd](bool result) {
    ::close(fd);
    return result;
  };
  if (::fstat(fd, &info) != 0) return closeAnd(failed(whyNot, errno));
  if (!S_ISREG(info.st_mode)) {
    whyNot = _(NotARegularFile);
    return closeAnd(false);
  }
  std::string text;
  char buffer[8192];
  while (text.size() <= limit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return closeAnd(failed(whyNot, errno));
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  if (text.size() > limit + 1) text.resize(limit + 1);
  bytes = std::move(text);
  return closeAnd(true);
}

}  // namespace app
