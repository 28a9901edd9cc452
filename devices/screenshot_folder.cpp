// The screenshot folder: the one named tried for writing at start, so a wrong one is said
// before the first PrintScreen, not after; else the system's Pictures folder.
#include "devices/screenshot_folder.h"

#include "platform/files.h"
#include "platform/process.h"

#include "i18n/translate.h"

namespace devices {

bool chooseScreenshotFolder(const std::string& named, std::string& folder, std::string& error) {
  if (named.empty()) {
    const std::string pictures = platform::picturesFolder();
    folder = platform::absolutePath(pictures.empty() ? "." : pictures);
    return true;
  }
  if (const int code = platform::writableFolderError(named); code != 0) {
    error = i18n::format(_("screenshot directory %s: %s"), named.c_str(), i18n::systemReason(code));
    return false;
  }
  folder = platform::absolutePath(named);
  return true;
}

}  // namespace devices
