// Files on Windows: names go to the wide calls, so a path with Polish letters opens
// whatever the code page, and every file is opened in binary (no CR added before a LF).
#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "platform/windows/wide.h"

namespace platform {

int errnoOf(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder + '\\' + name;
}

std::FILE* openFile(const std::string& path, const char* mode) {
  std::wstring wideMode = wide(mode);
  if (wideMode.find(L'b') == std::wstring::npos) wideMode += L'b';
  std::FILE* file = ::_wfopen(wide(path).c_str(), wideMode.c_str());
  // Windows refuses a folder as "Permission denied", which sends the user looking at the
  // wrong thing; POSIX's reason says what it is.
  if (file == nullptr && errno == EACCES && isFolder(path)) errno = EISDIR;
  return file;
}

std::FILE* createNewFile(const std::string& path, int& error) {
  const int fd =
      ::_wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  std::FILE* file = ::_fdopen(fd, "wb");
  if (file == nullptr) {
    error = errno;
    ::_close(fd);
    ::_wremove(wide(path).c_str());
  }
  return file;
}

int replaceFile(const std::string& path, int& error) {
  const int fd =
      ::_wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
  if (fd < 0) error = errno;
  return fd;
}

bool nameTaken(const std::string& path) {
  if (GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD code = GetLastError();
  return code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND;
}

bool removeFile(const std::string& path) { return ::_wremove(wide(path).c_str()) == 0; }

std::string absolutePath(const std::string& path) {
  const std::wstring name = wide(path.empty() ? std::string(".") : path);
  if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return path;
  wchar_t full[32768];
  const DWORD length = GetFullPathNameW(name.c_str(), 32768, full, nullptr);
  if (length == 0 || length >= 32768) return path;
  return utf8(full);
}

bool isFolder(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int writableFolderError(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return errnoOf(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
  // A folder's read-only flag says nothing about who may write in it: only a file made
  // there (and gone again when closed) tells.
  const std::wstring probe =
      wide(path) + L"\\life-write-check-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return errnoOf(GetLastError());
  CloseHandle(handle);
  return 0;
}

}  // namespace platform
