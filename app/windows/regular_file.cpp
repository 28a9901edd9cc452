// Regular files on Windows. The name is looked at before it is opened, so a folder is
// refused as on POSIX; the handle is asked again what it is, so a name such as CON, NUL or
// a pipe's \\.\pipe\ name, which opens a device and not a file, is refused and never read.
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/regular_file.h"
#include "platform/windows/wide.h"

namespace app {

namespace {

constexpr const char* NotRegular = "not a regular file";

bool failed(std::string& whyNot, unsigned long code) {
  whyNot = std::strerror(platform::errnoOf(code));
  return false;
}

}  // namespace

bool readRegularFile(const std::string& path, size_t limit, std::string& bytes,
                     std::string& whyNot) {
  const std::wstring name = platform::wide(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return failed(whyNot, GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    whyNot = NotRegular;
    return false;
  }
  const HANDLE file =
      CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed(whyNot, GetLastError());
  const auto closeAnd = [file](bool result) {
    CloseHandle(file);
    return result;
  };
  if (GetFileType(file) != FILE_TYPE_DISK) {
    whyNot = NotRegular;
    return closeAnd(false);
  }
  std::string text;
  char buffer[8192];
  while (text.size() <= limit) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr))
      return closeAnd(failed(whyNot, GetLastError()));
    if (got == 0) break;
    text.append(buffer, got);
  }
  if (text.size() > limit + 1) text.resize(limit + 1);
  bytes = std::move(text);
  return closeAnd(true);
}

}  // namespace app
