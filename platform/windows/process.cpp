// The process on Windows: a windowed program starts without a console, its command line
// comes in UTF-16, and the Pictures folder is a known folder of the shell.
#include "platform/process.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/windows/console_relay.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

bool leadsSomewhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool isConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

void prepareProcess() {
  // A stream redirected to a file or a pipe keeps going there; only the unconnected ones
  // are given the console of the program (cmd, PowerShell) that started this one, so that
  // --help and --version are seen there, in their own letters (console_relay.h).
  const bool out = leadsSomewhere(STD_OUTPUT_HANDLE);
  const bool err = leadsSomewhere(STD_ERROR_HANDLE);
  if (!(out && err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) relayToConsole(console, !out, !err);
    return;
  }
  // Started in a console that the streams were handed (under wine, from a terminal).
  const bool outConsole = isConsole(STD_OUTPUT_HANDLE);
  const bool errConsole = isConsole(STD_ERROR_HANDLE);
  relayToConsole(GetStdHandle(outConsole ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), outConsole,
                 errConsole);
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
