// A screenshot's file is written through what its exclusive create gave, never by its name
// again. POSIX only: there a name can be swapped for a symbolic link while the file is
// open; Windows refuses to rename anything onto a file that is open without sharing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "devices/screenshot.h"
#include "runtime/screen.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotLink : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("life-link-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ScreenshotLink, ALinkPutInPlaceOfTheClaimedNameIsNeverFollowed) {
  // Someone sharing the folder swaps the new, empty file for a link to a file of theirs the
  // moment it appears. The race is narrow, so it is run many times.
  const fs::path victim = dir_ / "victim";
  auto screen = std::make_unique<runtime::Screen>();
  for (int round = 0; round < 300; ++round) {
    const fs::path folder = dir_ / std::to_string(round);
    fs::create_directory(folder);
    std::ofstream(victim) << "precious";
    const fs::path link = dir_ / "link";
    fs::create_symlink(victim, link);
    const fs::path claimed = folder / "life-0001.png";
    std::atomic<bool> started = false, saved = false;
    std::thread swapper([&] {
      started = true;
      struct stat seen;
      while (lstat(claimed.c_str(), &seen) != 0) {
        if (saved) return;
      }
      fs::rename(link, claimed);
    });
    while (!started) {}
    std::string path, error;
    devices::saveScreenshot(*screen, folder.string(), path, error);
    saved = true;
    swapper.join();
    fs::remove(link);
    std::ifstream kept(victim);
    std::string content;
    kept >> content;
    ASSERT_EQ(content, "precious") << "round " << round;
  }
}

}  // namespace
