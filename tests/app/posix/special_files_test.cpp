// Names that POSIX gives to things other than files, and names only POSIX allows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/pattern_file.h"
#include "tests/app/pattern_file_fixture.h"

namespace app {
namespace {

// A FIFO has no writer and never will: reading it would wait for ever, so it is refused
// unopened, as a terminal's master side is (opening /dev/ptmx makes a new terminal).
TEST_F(PatternFile, SpecialFilesAreRefusedAtOnce) {
  const std::string fifo = (dir_ / "pipe.rle").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/ptmx"), std::string("/dev/null")}) {
    life::Pattern pattern;
    std::string error;
    EXPECT_FALSE(loadPatternFile(path, pattern, error));
    EXPECT_EQ(error, path + ": cannot read it (not a regular file)");
  }
}

// A Windows name cannot hold control characters; the quoting itself is the engine's, and
// tested there on every system.
TEST_F(PatternFile, HostileNamesAreQuotedOnOneLine) {
  const std::string path = write("a\nb\x1b]0;title\x07.rle", "x = 3, y = 1\n0o!\n");
  life::Pattern pattern;
  std::string error;
  EXPECT_FALSE(loadPatternFile(path, pattern, error));
  EXPECT_EQ(error, dir_.string() + "/a\\nb\\x1b]0;title\\x07.rle:2: a run count of 0");
}

}  // namespace
}  // namespace app
