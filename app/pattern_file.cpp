// Reading a pattern file whole, within a size limit, before the engine reads the pattern.
#include "app/pattern_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace app {

bool loadPatternFile(const std::string& path, life::Pattern& pattern, std::string& error) {
  const auto cannotRead = [&](int code) {
    error = path + ": cannot read it (" + std::strerror(code) + ")";
    return false;
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) return cannotRead(errno);
  std::string text;
  char buffer[8192];
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, got);
    if (text.size() > static_cast<size_t>(MaxPatternFileBytes)) {
      error = path + ": larger than " + std::to_string(MaxPatternFileBytes >> 20) +
              " MB, not a pattern file";
      return false;
    }
    if (got < sizeof buffer) break;
  }
  // A directory opens but does not read.
  if (std::ferror(file.get()) != 0) return cannotRead(errno != 0 ? errno : EIO);
  life::PatternError why;
  if (!life::readPattern(text, pattern, why)) {
    error =
        path + (why.line > 0 ? ":" + std::to_string(why.line) : std::string()) + ": " + why.message;
    return false;
  }
  return true;
}

}  // namespace app
