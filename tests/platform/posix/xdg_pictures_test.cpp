// The Pictures folder of a freedesktop session, as xdg-user-dir finds it.
#include "platform/posix/xdg_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class XdgPictures : public testing::Test {
 protected:
  void SetUp() override {
    home_ =
        fs::temp_directory_path() / ("life-home-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_ / ".config");
    fs::create_directories(home_ / "Obrazy");
  }
  void TearDown() override { fs::remove_all(home_); }
  void userDirs(const std::string& line) {
    std::ofstream(home_ / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        << line << "\n";
  }
  std::string pictures(const char* environment = nullptr) {
    return platform::xdgPicturesFolder(home_.string(), "", environment);
  }
  fs::path home_;
};

TEST_F(XdgPictures, ThePicturesFolderAsTheUserDirsFileNamesIt) {
  userDirs("XDG_PICTURES_DIR=\"$HOME/Obrazy\"");
  EXPECT_EQ(pictures(), (home_ / "Obrazy").string());
  // The file wins over the environment, as in xdg-user-dir.
  EXPECT_EQ(pictures("/elsewhere"), (home_ / "Obrazy").string());
  userDirs("XDG_PICTURES_DIR=\"" + (home_ / "Obrazy").string() + "\"");
  EXPECT_EQ(pictures(), (home_ / "Obrazy").string());
}

TEST_F(XdgPictures, NoneWhenUnnamedSwitchedOffOrMissing) {
  EXPECT_EQ(pictures(), "");
  // Without the file, the environment's value counts.
  EXPECT_EQ(pictures((home_ / "Obrazy").c_str()), (home_ / "Obrazy").string());
  userDirs("XDG_PICTURES_DIR=\"$HOME/\"");  // the home folder itself: switched off
  EXPECT_EQ(pictures(), "");
  userDirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"");  // named, never made
  EXPECT_EQ(pictures(), "");
  userDirs("XDG_PICTURES_DIR=\"relative/path\"");
  EXPECT_EQ(pictures(), "");
}

}  // namespace
