// Reading a pattern file whole, within a size limit, before the engine reads the pattern.
#include "app/pattern_file.h"

#include "app/regular_file.h"
#include "life/shown_value.h"

#include "i18n/translate.h"

namespace app {

bool loadPatternFile(const std::string& path, life::Pattern& pattern, std::string& error) {
  // The name may hold anything a file name can: it is quoted as safely as the file's text.
  const std::string name = life::shownValue(path);
  std::string text, whyNot;
  if (!readRegularFile(path, static_cast<size_t>(MaxPatternFileBytes), text, whyNot)) {
    error = i18n::format(_("%s: cannot read it (%s)"), name.c_str(), whyNot.c_str());
    return false;
  }
  if (text.size() > static_cast<size_t>(MaxPatternFileBytes)) {
    error = i18n::format(_("%s: larger than %ld MB, not a pattern file"), name.c_str(),
                         MaxPatternFileBytes >> 20);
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
