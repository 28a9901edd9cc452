// Screenshot naming and writing: the names are taken with exclusive creates, so two
// programs in the same directory never write the same file, and each file is written
// through the descriptor its create gave: opening the name again would follow whatever
// link someone put there in between.
#include "devices/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "devices/palette_png.h"

namespace devices {

namespace {

bool writeWhole(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

bool saveScreenshot(const runtime::Screen& screen, const std::string& directory, std::string& path,
                    std::string& error) {
  return saveScreenshot(screen, screen.palette(), directory, nullptr, path, error);
}

bool saveScreenshot(const runtime::Screen& screen, const std::array<runtime::Rgb, 16>& palette,
                    const std::string& directory, const std::string* boardText, std::string& path,
                    std::string& error) {
  const std::string prefix = (directory.empty() ? std::string(".") : directory) + "/life-";
  constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  for (int number = 1; number <= MaxScreenshotNumber; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    path = prefix + name + ".png";
    const int fd = ::open(path.c_str(), Flags, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = "cannot save screenshot " + path + ": " + std::strerror(errno);
      return false;
    }
    const std::string rlePath = prefix + name + ".rle";
    if (boardText == nullptr) {
      // No board to save, but a board of another run under this number would pair with
      // this picture as if they were one screenshot: the number is half taken.
      struct stat existing {};
      if (::lstat(rlePath.c_str(), &existing) == 0 || errno != ENOENT) {
        ::close(fd);
        ::unlink(path.c_str());
        continue;
      }
    } else {
      const int rle = ::open(rlePath.c_str(), Flags, 0644);
      if (rle < 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(path.c_str());
        if (code == EEXIST) continue;  // this number is half taken: go on to the next
        error = "cannot save the board " + rlePath + ": " + std::strerror(code);
        return false;
      }
      const bool written = writeWhole(rle, *boardText);
      const int code = errno;
      if (::close(rle) != 0 || !written) {
        ::close(fd);
        ::unlink(rlePath.c_str());
        ::unlink(path.c_str());
        error = "cannot save the board " + rlePath + ": " + std::strerror(written ? errno : code);
        return false;
      }
    }
    std::string reason;
    FILE* file = ::fdopen(fd, "wb");
    bool ok = file != nullptr;
    if (!ok) {
      reason = std::strerror(errno);
      ::close(fd);
    } else {
      ok = writePalettePng(file, screen.pixels(), screen.width(), screen.height(), palette, reason);
      if (std::fclose(file) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
      }
    }
    if (!ok) {
      error = "cannot save screenshot " + path + ": " + reason;
      ::unlink(path.c_str());
      if (boardText != nullptr) ::unlink(rlePath.c_str());
    }
    return ok;
  }
  error = "cannot save screenshot: " + prefix + "0001.png to life-" +
          std::to_string(MaxScreenshotNumber) + ".png are all taken";
  return false;
}

}  // namespace devices
