// The file dialog on Windows: not offered yet, so the menu's own line takes a typed path.
#include "platform/file_dialog.h"

namespace platform {

bool FileDialog::available() { return false; }

bool FileDialog::choose(const std::string& title, std::string& path) {
  (void)title;
  (void)path;
  return false;
}

void FileDialog::cancel() {}

}  // namespace platform
