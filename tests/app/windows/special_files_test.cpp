// Names that Windows gives to devices and pipes, not files: each is refused at once and
// never read (reading CON would wait for the console, a pipe for its writer).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/pattern_file.h"
#include "tests/app/pattern_file_fixture.h"

namespace app {
namespace {

TEST_F(PatternFile, DevicesAndPipesAreRefusedAtOnce) {
  const std::string pipe =
      "\\\\.\\pipe\\life-pattern-test-" + std::to_string(GetCurrentProcessId());
  const HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1,
                                         4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  for (const std::string& path : {std::string("NUL"), std::string("CON"), pipe}) {
    life::Pattern pattern;
    std::string error;
    EXPECT_FALSE(loadPatternFile(path, pattern, error)) << path;
    EXPECT_EQ(error, path + ": cannot read it (not a regular file)");
  }
  CloseHandle(server);
}

}  // namespace
}  // namespace app
