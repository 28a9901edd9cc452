// The catalogues' folder on Windows: share\locale beside life.exe, as the zip and the
// installer lay them out.
#include <windows.h>

#include <string>

#include "app/desktop/catalogue_folder.h"
#include "platform/windows/wide.h"

namespace app {

std::string catalogueFolder() {
  wchar_t path[32768];
  const DWORD size = GetModuleFileNameW(nullptr, path, 32768);
  if (size == 0 || size >= 32768) return "share\\locale";
  const std::string program = platform::utf8(path);
  return program.substr(0, program.find_last_of("\\/") + 1) + "share\\locale";
}

}  // namespace app
