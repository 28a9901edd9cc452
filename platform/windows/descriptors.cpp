// Descriptors on Windows: the C library's, opened in binary, never inherited.
#include "platform/descriptors.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/windows/wide.h"

namespace platform {

// _O_EXCL makes a name that already exists fail with EEXIST instead of being opened; error is set
// only when the result is negative.
int createNewDescriptor(const std::string& path, int& error) {
  const int fd =
      ::_wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
  if (fd < 0) error = errno;
  return fd;
}

bool writeAll(int fd, const void* bytes, size_t length) {
  const auto* data = static_cast<const char*>(bytes);
  size_t done = 0;
  while (done < length) {
    // _write returns its count as an int, so a piece stops at 1 GiB to fit: 2.5 GiB goes out as 1,
    // 1 and 0.5.
    const size_t piece = length - done < (1u << 30) ? length - done : (1u << 30);
    const int wrote = ::_write(fd, data + done, static_cast<unsigned>(piece));
    // Zero bytes written is no progress and would loop forever, so it ends as a full disk.
    if (wrote == 0) errno = ENOSPC;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

bool writeAt(int fd, const void* bytes, size_t length, int64_t offset) {
  const int64_t was = ::_lseeki64(fd, 0, SEEK_CUR);
  if (was < 0 || ::_lseeki64(fd, offset, SEEK_SET) < 0) return false;
  const bool wrote = writeAll(fd, bytes, length);
  // The old position is put back even after a failed write; either failure gives false.
  return ::_lseeki64(fd, was, SEEK_SET) >= 0 && wrote;
}

int64_t position(int fd) { return ::_lseeki64(fd, 0, SEEK_CUR); }

bool truncateTo(int fd, int64_t length) { return ::_chsize_s(fd, length) == 0; }

bool closeDescriptor(int fd) { return ::_close(fd) == 0; }

bool nameless(int) { return false; }

}  // namespace platform
