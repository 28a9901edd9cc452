// Screenshot naming and writing: the names are taken with exclusive creates, so two
// programs in the same directory never write the same file, and each file is written
// through the descriptor its create gave: opening the name again would follow whatever
// link someone put there in between.
#include "devices/screenshot.h"

#include <cerrno>
#include <cstdio>

#include "devices/palette_png.h"
#include "i18n/translate.h"
#include "platform/files.h"

namespace devices {

namespace {

// Writes and closes; false with errno's reason when a byte did not reach the file.
bool writeAndClose(std::FILE* file, const std::string& text, int& error) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  error = errno != 0 ? errno : EIO;
  if (std::fclose(file) != 0 && written) {
    error = errno;
    return false;
  }
  return written;
}

}  // namespace

bool saveScreenshot(const runtime::Screen& screen, const std::string& directory, std::string& path,
                    std::string& error) {
  return saveScreenshot(screen, screen.palette(), directory, nullptr, path, error);
}

bool saveScreenshot(const runtime::Screen& screen, const std::array<runtime::Rgb, 16>& palette,
                    const std::string& directory, const std::string* boardText, std::string& path,
                    std::string& error) {
  const std::string prefix = platform::inFolder(directory.empty() ? "." : directory, "life-");
  for (int number = 1; number <= MaxScreenshotNumber; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    path = prefix + name + ".png";
    int code = 0;
    std::FILE* file = platform::createNewFile(path, code);
    if (file == nullptr) {
      if (code == EEXIST) continue;
      error =
          i18n::format(_("cannot save screenshot %s: %s"), path.c_str(), i18n::systemReason(code));
      return false;
    }
    const std::string rlePath = prefix + name + ".rle";
    if (boardText == nullptr) {
      // No board to save, but a board of another run under this number would pair with
      // this picture as if they were one screenshot: the number is half taken.
      if (platform::nameTaken(rlePath)) {
        std::fclose(file);
        platform::removeFile(path);
        continue;
      }
    } else {
      std::FILE* rle = platform::createNewFile(rlePath, code);
      if (rle == nullptr) {
        std::fclose(file);
        platform::removeFile(path);
        if (code == EEXIST) continue;  // this number is half taken: go on to the next
        error = i18n::format(_("cannot save the board %s: %s"), rlePath.c_str(),
                             i18n::systemReason(code));
        return false;
      }
      if (!writeAndClose(rle, *boardText, code)) {
        std::fclose(file);
        platform::removeFile(rlePath);
        platform::removeFile(path);
        error = i18n::format(_("cannot save the board %s: %s"), rlePath.c_str(),
                             i18n::systemReason(code));
        return false;
      }
    }
    std::string reason;
    bool ok =
        writePalettePng(file, screen.pixels(), screen.width(), screen.height(), palette, reason);
    if (std::fclose(file) != 0 && ok) {
      ok = false;
      reason = i18n::systemReason(errno);
    }
    if (!ok) {
      error = i18n::format(_("cannot save screenshot %s: %s"), path.c_str(), reason.c_str());
      platform::removeFile(path);
      if (boardText != nullptr) platform::removeFile(rlePath);
    }
    return ok;
  }
  error = i18n::format(_("cannot save screenshot: %s0001.png to life-%d.png are all taken"),
                       prefix.c_str(), MaxScreenshotNumber);
  return false;
}

}  // namespace devices
