// Checks every #include "..." of the C++ files in the tree against the table of include
// directions, and names each file, line and include that takes a wrong one.
//   life_include_check <top of the tree> <table>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/house/include_rules.h"

namespace fs = std::filesystem;

namespace {

// Build trees, the page's node modules and hidden folders hold no code of ours.
bool skipped(const fs::path& folder, const fs::path& top) {
  const std::string name = folder.filename().string();
  return name.starts_with(".") || name == "node_modules" ||
         (folder.parent_path() == top && name.starts_with("build"));
}

bool isCpp(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".cpp" || extension == ".h" || extension == ".cc" || extension == ".hpp";
}

std::vector<fs::path> cppFiles(const fs::path& top) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && skipped(it->path(), top)) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && isCpp(it->path())) {
      files.push_back(fs::relative(it->path(), top));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// The name in `#include "name"`, spaces allowed where the preprocessor allows them. (No
// std::regex: GCC 12 warns inside it under the sanitizers' flags, and CI treats warnings
// as errors.)
bool quotedInclude(std::string_view line, std::string& name) {
  const auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (line.empty() || line.front() != '#') return false;
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return false;
  line.remove_prefix(7);
  skipBlanks();
  if (line.empty() || line.front() != '"') return false;
  line.remove_prefix(1);
  const size_t end = line.find('"');
  if (end == std::string_view::npos) return false;
  name = std::string(line.substr(0, end));
  return true;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: life_include_check <top of the tree> <table>\n";
    return 2;
  }
  const fs::path top = argv[1];
  std::ifstream tableFile(argv[2]);
  std::stringstream table;
  table << tableFile.rdbuf();
  if (!tableFile) {
    std::cerr << argv[2] << ": cannot be read\n";
    return 2;
  }

  try {
    const house::IncludeRules rules(table.str());
    int wrong = 0;
    int checked = 0;
    for (const fs::path& file : cppFiles(top)) {
      std::ifstream source(top / file);
      std::string line;
      for (int number = 1; std::getline(source, line); ++number) {
        std::string included;
        if (!quotedInclude(line, included)) continue;
        ++checked;
        std::string why;
        if (!fs::is_regular_file(top / included)) {
          why = "no such file from the top of the tree; includes are spelt from there";
        } else if (auto violation = rules.violation(file.generic_string(), included)) {
          why = *violation;
        } else {
          continue;
        }
        std::cout << file.generic_string() << ":" << number << ": #include \"" << included
                  << "\": " << why << " (" << argv[2] << ")\n";
        ++wrong;
      }
    }
    std::cout << checked << " includes checked, " << wrong << " wrong\n";
    return wrong == 0 ? 0 : 1;
  } catch (const std::exception& fault) {
    std::cerr << argv[2] << ": " << fault.what() << "\n";
    return 2;
  }
}
