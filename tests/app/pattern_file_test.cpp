// Pattern files from disk: the one line each refusal gets, with the file's name first.
#include "app/pattern_file.h"

#include <gtest/gtest.h>

#include "tests/app/pattern_file_fixture.h"

#include <string>

namespace app {
namespace {

TEST_F(PatternFile, RefusalsNameTheFileAndTheLine) {
  const std::string big =
      write("big.rle", "#C " + std::string(MaxPatternFileBytes, 'x') + "\nx = 1, y = 1\no!\n");
  const struct {
    std::string path, error;
  } cases[] = {
      {write("zero.rle", "x = 3, y = 1\n0o!\n"), ":2: a run count of 0"},
      {write("empty.cells", ""), ": empty: no pattern in it"},
      {(dir_ / "missing.rle").string(), ": cannot read it (No such file or directory)"},
      {dir_.string(), ": cannot read it (not a regular file)"},
      {big, ": larger than 1 MB, not a pattern file"},
  };
  for (const auto& c : cases) {
    life::Pattern pattern;
    pattern.rows = 7;
    std::string error;
    EXPECT_FALSE(loadPatternFile(c.path, pattern, error)) << c.path;
    EXPECT_EQ(error, c.path + c.error);
    EXPECT_EQ(pattern.rows, 7) << c.path;
  }
}

TEST_F(PatternFile, AGoodFileReadsWhole) {
  // Longer than one read, so the pieces must be joined in order.
  std::string text = "#C " + std::string(20'000, 'c') + "\n";
  text += "x = 2, y = 2\r\n2o$bo!\r\n";
  const std::string path = write("block.rle", text);
  life::Pattern pattern;
  std::string error;
  ASSERT_TRUE(loadPatternFile(path, pattern, error)) << error;
  EXPECT_EQ(pattern.rows, 2);
  EXPECT_EQ(pattern.columns, 2);
  EXPECT_EQ(pattern.cells, (std::vector<uint8_t>{1, 1, 0, 1}));
}

}  // namespace
}  // namespace app
