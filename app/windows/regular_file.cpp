// Regular files on Windows. The name is looked at before it is opened, so a folder is
// refused as on POSIX; the handle is asked what it is, so a name such as CON, NUL or a
// pipe's \\.\pipe\ name, which opens a device and not a file, is refused and never read
// (reading CON would wait for the console, a pipe for its writer).
#include <windows.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "app/regular_file.h"
#include "i18n/translate.h"
#include "platform/windows/wide.h"

namespace app {

namespace {

bool failed(std::string& whyNot, unsigned long code) {
  whyNot = i18n::systemReason(platform::errnoOf(code));
  return false;
}

}  // namespace

bool readRegularFile(const std::string& path, size_t limit, std::string& bytes,
                     std::string& whyNot) {
  const std::wstring name = platform::wide(path);
  // Reserved names (CON, NUL, COM1, even as c:\x\nul) and pipes live in the device
  // namespace, which the full path shows: refused without being opened.
  wchar_t full[32768];
  const DWORD length = GetFullPathNameW(name.c_str(), 32768, full, nullptr);
  if (length > 0 && length < 32768 && std::wstring_view(full).starts_with(L"\\\\.\\")) {
    whyNot = _(NotARegularFile);
    return false;
  }
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Devices and pipes often have no attributes to give: only the handle tells.
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return failed(whyNot, code);
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    whyNot = _(NotARegularFile);
    return false;
  }
  const HANDLE file = CreateFileW(
      name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed(whyNot, GetLastError());
  const auto closeAnd = [file](bool result) {
    CloseHandle(file);
    return result;
  };
  if (GetFileType(file) != FILE_TYPE_DISK) {
    whyNot = _(NotARegularFile);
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
