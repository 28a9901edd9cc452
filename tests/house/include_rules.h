// The directions the tree's #includes may take, read from a table of folders and what each
// may include, and the check of one include against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace house {

class IncludeRules {
 public:
  // One row a line: a folder, then the folders or headers it may include ("*" anything,
  // "-" nothing); "folder/**" covers every folder below. '#' starts a comment.
  // Throws std::runtime_error naming the line of a row that cannot be read.
  explicit IncludeRules(std::string_view table);

  // Why `file` may not include `included` (both paths from the top of the tree), or
  // nothing when it may.
  std::optional<std::string> violation(std::string_view file, std::string_view included) const;

 private:
  struct Row {
    std::string folder;
    bool coversBelow = false;  // "folder/**"
    std::vector<std::string> allowed;
  };
  const Row* rowFor(std::string_view folder) const;

  std::vector<Row> rows_;
};

// The folder part of a path from the top of the tree ("" at the top).
std::string_view folderOf(std::string_view path);

}  // namespace house
