// The C library's reasons on Windows, whose strerror speaks English only: the ones a file
// or a folder can give, in glibc's words (so the English is the Linux program's too) and
// marked, so that the catalogue carries them; any other in the C library's own words.
#include <cerrno>
#include <cstring>

#include "i18n/translate.h"

namespace i18n {

namespace {

struct Reason {
  int code;
  const char* words;
};

constexpr Reason Reasons[] = {
    {EPERM, N_("Operation not permitted")},
    {ENOENT, N_("No such file or directory")},
    {EIO, N_("Input/output error")},
    {ENXIO, N_("No such device or address")},
    {EBADF, N_("Bad file descriptor")},
    {EAGAIN, N_("Resource temporarily unavailable")},
    {ENOMEM, N_("Cannot allocate memory")},
    {EACCES, N_("Permission denied")},
    {EBUSY, N_("Device or resource busy")},
    {EEXIST, N_("File exists")},
    {EXDEV, N_("Invalid cross-device link")},
    {ENOTDIR, N_("Not a directory")},
    {EISDIR, N_("Is a directory")},
    {EINVAL, N_("Invalid argument")},
    {ENFILE, N_("Too many open files in system")},
    {EMFILE, N_("Too many open files")},
    {EFBIG, N_("File too large")},
    {ENOSPC, N_("No space left on device")},
    {EROFS, N_("Read-only file system")},
    {EPIPE, N_("Broken pipe")},
    {ENAMETOOLONG, N_("File name too long")},
    {ENOTEMPTY, N_("Directory not empty")},
};

}  // namespace

const char* systemReason(int code) {
  for (const Reason& reason : Reasons)
    if (reason.code == code) return translate(reason.words);
  return std::strerror(code);
}

}  // namespace i18n
