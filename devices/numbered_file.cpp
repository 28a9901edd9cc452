// The numbering the screenshots use, for files that stand alone.
#include "devices/numbered_file.h"

#include <cerrno>
#include <cstdio>

#include "devices/screenshot.h"
#include "i18n/translate.h"
#include "platform/descriptors.h"
#include "platform/files.h"

namespace devices {

int createNumberedFile(const std::string& folder, const char* extension, std::string& path,
                       std::string& error) {
  const std::string prefix = platform::inFolder(folder.empty() ? "." : folder, "life-");
  // Each call searches from 1 again, so a number freed by deleting its file is used before higher
  // ones.
  for (int number = 1; number <= MaxScreenshotNumber; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    path = prefix + name + extension;
    int code = 0;
    const int fd = platform::createNewDescriptor(path, code);
    if (fd >= 0) return fd;
    // Only a taken name moves on to the next number. Other failures, such as a missing folder, end
    // the search at once with the system's reason.
    if (code == EEXIST) continue;
    error = i18n::systemReason(code);
    return -1;
  }
  path = prefix + "0001" + extension;
  error = i18n::format(_("life-0001%s to life-%d%s are all taken"), extension, MaxScreenshotNumber,
                       extension);
  return -1;
}

}  // namespace devices
