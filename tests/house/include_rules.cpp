// Reading the table of include directions and judging one include by it.
#include "tests/house/include_rules.h"

#include <sstream>
#include <stdexcept>

namespace house {

// The result is a view into the caller's characters, so it must not outlive them. "life/pattern.h"
// gives "life"; a bare file name gives an empty folder.
std::string_view folderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

IncludeRules::IncludeRules(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    Row row;
    // Blank and comment-only lines make no row but still count, so the numbers in errors match the
    // table.
    if (!(words >> row.folder)) continue;
    if (row.folder.ends_with("/**")) {
      row.folder.resize(row.folder.size() - 3);
      row.coversBelow = true;
    }
    bool saidNothing = false;
    for (std::string word; words >> word;) {
      if (word == "-") {
        saidNothing = true;
      } else {
        row.allowed.push_back(word);
      }
    }
    if (row.allowed.empty() && !saidNothing) {
      throw std::runtime_error("line " + std::to_string(number) + ": the folder " + row.folder +
                               " names nothing it may include (write - for nothing)");
    }
    if (rowFor(row.folder) != nullptr && rowFor(row.folder)->folder == row.folder) {
      throw std::runtime_error("line " + std::to_string(number) + ": a second row for " +
                               row.folder);
    }
    rows_.push_back(std::move(row));
  }
}

// The row of the folder itself, else of the nearest folder above it written with "/**".
const IncludeRules::Row* IncludeRules::rowFor(std::string_view folder) const {
  const Row* best = nullptr;
  for (const Row& row : rows_) {
    if (row.folder == folder) return &row;
    // The slash test keeps "lifeboat" from counting as below "life"; the size test before it keeps
    // the index in range.
    const bool below = folder.starts_with(row.folder) && folder.size() > row.folder.size() &&
                       folder[row.folder.size()] == '/';
    if (row.coversBelow && below && (best == nullptr || row.folder.size() > best->folder.size())) {
      best = &row;
    }
  }
  return best;
}

std::optional<std::string> IncludeRules::violation(std::string_view file,
                                                   std::string_view included) const {
  const std::string_view from = folderOf(file);
  const std::string_view to = folderOf(included);
  const Row* row = rowFor(from);
  // This comes before the same-folder test, so a folder without a row is refused even its own
  // headers.
  if (row == nullptr) {
    return "the folder " + std::string(from) +
           " has no row in the table of include directions: add a line \"" + std::string(from) +
           "  <the layers below it that it may include>\"";
  }
  if (from == to) return std::nullopt;
  std::string allowedList;
  for (const std::string& allowed : row->allowed) {
    // Folders match exactly: "life" does not admit "life/io/x.h". A full header path admits just
    // that header.
    if (allowed == "*" || allowed == to || allowed == included) return std::nullopt;
    allowedList += " " + allowed;
  }
  return std::string(from) + " may include only from itself" +
         (allowedList.empty() ? std::string{} : " and" + allowedList) + ", not from " +
         std::string(to.empty() ? "the top of the tree" : to) +
         ": a wrong arrow, or, if this folder truly stands above " + std::string(to) +
         ", add it to the row of " + row->folder + (row->coversBelow ? "/**" : "") +
         " in the table of include directions";
}

}  // namespace house
