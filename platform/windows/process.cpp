// The process on Windows: a windowed program starts without a console, its command line
// comes in UTF-16, and the Pictures folder is a known folder of the shell.
#include "platform/process.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

bool leadsSomewhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void prepareProcess() {
  // A stream redirected to a file or a pipe keeps going there; only the unconnected ones
  // are given the console of the program (cmd, PowerShell) that started this one, so that
  // --help and --version are seen there.
  const bool out = leadsSomewhere(STD_OUTPUT_HANDLE);
  const bool err = leadsSomewhere(STD_ERROR_HANDLE);
  if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
}

std::vector<std::string> commandLine(int argc, char** argv) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> line;
  for (int i = 0; i < count; ++i) line.push_back(utf8(arguments[i]));
  LocalFree(arguments);
  return line;
}

std::tm localTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

std::string picturesFolder() {
  wchar_t* path = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &path) == S_OK) folder = utf8(path);
  CoTaskMemFree(path);
  return isFolder(folder) ? folder : std::string();
}

}  // namespace platform
