// Descriptors on POSIX.
#include "platform/descriptors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int createNewDescriptor(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // `error` is written only on failure, so a caller looks at it only after getting -1.
  if (fd < 0) error = errno;
  return fd;
}

bool writeAll(int fd, const void* bytes, size_t length) {
  const auto* data = static_cast<const char*>(bytes);
  size_t done = 0;
  while (done < length) {
    // A write may take only part: if 60 of 100 bytes go, `done` becomes 60 and the next turn
    // offers the other 40.
    const ssize_t wrote = ::write(fd, data + done, length - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write of 0 sets no errno, so one is supplied here for the caller to report.
    if (wrote == 0) errno = ENOSPC;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

bool writeAt(int fd, const void* bytes, size_t length, int64_t offset) {
  return ::pwrite(fd, bytes, length, offset) == static_cast<ssize_t>(length);
}

int64_t position(int fd) { return ::lseek(fd, 0, SEEK_CUR); }

bool truncateTo(int fd, int64_t length) { return ::ftruncate(fd, length) == 0; }

bool closeDescriptor(int fd) { return ::close(fd) == 0; }

bool nameless(int fd) {
  struct stat status {};
  // When fstat itself fails the answer is false: the file counts as still named.
  return ::fstat(fd, &status) == 0 && status.st_nlink == 0;
}

}  // namespace platform
