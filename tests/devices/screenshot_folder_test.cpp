// The screenshot folder: a named folder refused at start when screenshots could not go
// there.
#include "devices/screenshot_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks that a folder named for screenshots is accepted only if it exists and is a folder, and
// that a refusal gives the exact message. Each test gets a fresh home with one real folder in it,
// and TearDown deletes the whole tree.
class ScreenshotFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    home_ = fs::temp_directory_path() / ("life-home-" + std::to_string(now));
    fs::remove_all(home_);
    fs::create_directories(home_ / "Obrazy");
  }
  void TearDown() override { fs::remove_all(home_); }
  fs::path home_;
};

TEST_F(ScreenshotFolder, ANamedFolderMustExistAndBeAFolder) {
  std::string folder, error;
  // The detour through ".." must be gone from the folder handed back.
  ASSERT_TRUE(devices::chooseScreenshotFolder((home_ / "Obrazy" / ".." / "Obrazy").string(), folder,
                                              error));
  EXPECT_EQ(folder, (home_ / "Obrazy").string());  // absolute and plain, for the announcement

  EXPECT_FALSE(devices::chooseScreenshotFolder((home_ / "missing").string(), folder, error));
  EXPECT_EQ(error,
            "screenshot directory " + (home_ / "missing").string() + ": No such file or directory");
  // This name exists but is a plain file, so checking existence alone would wrongly accept it.
  std::ofstream(home_ / "file") << "x";
  EXPECT_FALSE(devices::chooseScreenshotFolder((home_ / "file").string(), folder, error));
  EXPECT_EQ(error, "screenshot directory " + (home_ / "file").string() + ": Not a directory");
}

}  // namespace
