// The catalogues' folder on Linux: the executable's path from /proc, then the install
// layout's relative path from the program's folder to the locale folder.
#include "app/desktop/catalogue_folder.h"

#include <unistd.h>

#include <climits>

#ifndef LIFE_LOCALE_FROM_BINDIR
#define LIFE_LOCALE_FROM_BINDIR "../share/locale"
#endif
#ifndef LIFE_LOCALEDIR
#define LIFE_LOCALEDIR "/usr/local/share/locale"
#endif

namespace app {

std::string catalogueFolder() {
  char path[PATH_MAX];
  const ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
  if (size <= 0) return LIFE_LOCALEDIR;
  const std::string program(path, static_cast<size_t>(size));
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return LIFE_LOCALEDIR;
  return program.substr(0, slash + 1) + LIFE_LOCALE_FROM_BINDIR;
}

}  // namespace app
