// The desktop's file dialog as found on PATH: zenity before kdialog, its one line taken as
// the path, anything else (a cancel, two lines, nothing on PATH) choosing nothing, and a
// dialog still open closed from another thread.
#include "platform/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class FileDialog : public testing::Test {
 protected:
  void SetUp() override {
    bin_ =
        fs::temp_directory_path() / ("life-dialog-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    ::setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(bin_);
  }
  // A stand-in dialog NAME running BODY, its arguments noted in bin/args.
  void dialog(const std::string& name, const std::string& body) {
    const fs::path script = bin_ / name;
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >" << (bin_ / "args").string()
                          << "\n"
                          << body << "\n";
    ::chmod(script.c_str(), 0755);
  }
  std::string args() const {
    std::ifstream in(bin_ / "args");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path bin_;
  std::string savedPath_;
};

TEST_F(FileDialog, NoneWithoutADialogOnPath) {
  EXPECT_FALSE(platform::FileDialog::available());
  // A file of the name that cannot be run is no dialog.
  std::ofstream(bin_ / "zenity") << "not a program\n";
  EXPECT_FALSE(platform::FileDialog::available());
  std::string path = "untouched";
  platform::FileDialog dialog;
  EXPECT_FALSE(dialog.choose("Open", path));
  EXPECT_EQ(path, "untouched");
}

TEST_F(FileDialog, TheLineItWritesIsThePath) {
  struct Case {
    const char* name;
    const char* body;
    bool chosen;
    const char* path;
  };
  for (const Case& c : {
           Case{"zenity", "echo '/home/ala/wzory/szybowiec;rm -rf $HOME.rle'", true,
                "/home/ala/wzory/szybowiec;rm -rf $HOME.rle"},
           Case{"kdialog", "printf '/a b.rle'", true, "/a b.rle"},
           Case{"zenity", "exit 1", false, ""},            // cancelled
           Case{"zenity", "echo /a; echo /b", false, ""},  // no one path
           Case{"zenity", "echo /a.rle; exit 5", false, ""},
       }) {
    fs::remove(bin_ / "zenity");
    fs::remove(bin_ / "kdialog");
    dialog(c.name, c.body);
    ASSERT_TRUE(platform::FileDialog::available()) << c.body;
    std::string path;
    platform::FileDialog dialog;
    EXPECT_EQ(dialog.choose("Open; a \"pattern\"", path), c.chosen) << c.body;
    EXPECT_EQ(path, c.path) << c.body;
  }
}

TEST_F(FileDialog, ZenityBeforeKdialogWithTheTitleAsOneWord) {
  dialog("kdialog", "echo /from-kdialog");
  dialog("zenity", "echo /from-zenity");
  std::string path;
  platform::FileDialog dialog;
  ASSERT_TRUE(dialog.choose("Open a $(pattern)", path));
  EXPECT_EQ(path, "/from-zenity");
  EXPECT_EQ(args(), "--file-selection\n--title\nOpen a $(pattern)\n");
}

TEST_F(FileDialog, CancelClosesADialogStillOpen) {
  dialog("zenity", "exec sleep 30");
  platform::FileDialog dialog;
  std::string path;
  bool chosen = true;
  std::thread waiting([&] { chosen = dialog.choose("Open", path); });
  // Until the dialog has started there is nothing to close.
  while (args().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  dialog.cancel();
  waiting.join();
  EXPECT_FALSE(chosen);
}

}  // namespace
