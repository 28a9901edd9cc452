// Files on POSIX: names are bytes, so UTF-8 names need nothing done to them.
#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder + '/' + name;
}

std::FILE* openFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

std::FILE* createNewFile(const std::string& path, int& error) {
  // O_EXCL also refuses a link with this name, even a dangling one, instead of following it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // Saved before close and unlink, which may change errno; the unlink frees the name that open
    // has just taken.
    error = errno;
    ::close(fd);
    ::unlink(path.c_str());
  }
  return file;
}

int replaceFile(const std::string& path, int& error) {
  // O_TRUNC empties an existing file at the open itself, before anything new is written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) error = errno;
  return fd;
}

bool nameTaken(const std::string& path) {
  struct stat existing {};
  // Only ENOENT means free; a folder that may not be searched gives EACCES, so the name counts as
  // taken.
  return ::lstat(path.c_str(), &existing) == 0 || errno != ENOENT;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string absolutePath(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath follows links, so two routes to one folder compare equal, but it needs the path to
  // exist.
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int writableFolderError(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  // Creating a file in a folder takes both write and search permission on it.
  if (::access(path.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

}  // namespace platform
