// Reading a pattern file whole, within a size limit, before the engine reads the pattern.
#include "app/pattern_file.h"

#include "app/regular_file.h"
#include "life/shown_value.h"

namespace app {

bool loadPatternFile(const std::string& path, life::Pattern& pattern, std::string& error) {
  // The name may hold anything a file name can: it is quoted as safely as the file's text.
  const std::string name = life::shownValue(path);
  std::string text, whyNot;
  if (!readRegularFile(path, static_cast<size_t>(MaxPatternFileBytes), text, whyNot)) {
    error = name + ": cannot read it (" + whyNot + ")";
    return false;
  }
  if (text.size() > static_cast<size_t>(MaxPatternFileBytes)) {
    error = name + ": larger than " + std::to_string(MaxPatternFileBytes >> 20) +
            " MB, not a pattern file";
    return false;
  }
  life::PatternError why;
  if (!life::readPattern(text, pattern, why)) {
    error =
        name + (why.line > 0 ? ":" + std::to_string(why.line) : std::string()) + ": " + why.message;
    return false;
  }
  return true;
}

}  // namespace app
