// Files by UTF-8 names, in binary, on every system: a name with Polish letters is the same
// file to the program and to the rest of the system, a new file never replaces one that is
// there, and the bytes written are the bytes read back.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() / ("life-files-" + std::to_string(now));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The folder as the program names things: UTF-8.
  std::string utf8(const fs::path& path) const {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }
  static fs::path fromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
  }
  fs::path dir_;
};

TEST_F(Files, ANameWithPolishLettersIsTheSameFileEverywhere) {
  const std::string name = utf8(dir_) +
                           "/gra w \xC5\xBC"
                           "ycie \xC5\x82\xC3\xB3\xC5\xBA.rle";
  int error = 0;
  std::FILE* file = platform::createNewFile(name, error);
  ASSERT_NE(file, nullptr) << error;
  std::fputs("x = 1", file);
  ASSERT_EQ(std::fclose(file), 0);
  // The system sees the letters, not the bytes of some code page.
  EXPECT_TRUE(fs::exists(fromUtf8(name)));
  std::FILE* again = platform::openFile(name, "rb");
  ASSERT_NE(again, nullptr);
  char read[8] = {};
  EXPECT_EQ(std::fread(read, 1, sizeof read, again), 5u);
  std::fclose(again);
  EXPECT_EQ(platform::absolutePath(name), utf8(fs::canonical(fromUtf8(name))));
  EXPECT_TRUE(platform::removeFile(name));
  EXPECT_FALSE(fs::exists(fromUtf8(name)));
}

TEST_F(Files, BytesAreWrittenAndReadAsTheyAre) {
  const std::string bytes("\x89PNG\r\n\x1a\n line\n\0end", 19);
  const std::string name = utf8(dir_ / "bytes.png");
  int error = 0;
  std::FILE* file = platform::createNewFile(name, error);
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  EXPECT_EQ(fs::file_size(dir_ / "bytes.png"), bytes.size());  // no CR added before a LF
  for (const char* mode : {"rb", "r"}) {
    std::FILE* in = platform::openFile(name, mode);
    ASSERT_NE(in, nullptr);
    std::string back(64, '?');
    back.resize(std::fread(back.data(), 1, back.size(), in));
    std::fclose(in);
    EXPECT_EQ(back, bytes) << mode;  // a 0x1a is no end of the file, a CR stays
  }
}

TEST_F(Files, ANewFileNeverReplacesOneThatIsThere) {
  std::ofstream(dir_ / "taken") << "precious";
  int error = 0;
  EXPECT_EQ(platform::createNewFile(utf8(dir_ / "taken"), error), nullptr);
  EXPECT_EQ(error, EEXIST);
  std::ifstream kept(dir_ / "taken");
  std::string content;
  kept >> content;
  EXPECT_EQ(content, "precious");
  EXPECT_EQ(platform::createNewFile(utf8(dir_ / "no folder" / "x"), error), nullptr);
  EXPECT_EQ(error, ENOENT);
}

TEST_F(Files, AFolderIsToldFromAFileAndFromNothing) {
  std::ofstream(dir_ / "file") << "x";
  EXPECT_TRUE(platform::isFolder(utf8(dir_)));
  EXPECT_FALSE(platform::isFolder(utf8(dir_ / "file")));
  EXPECT_FALSE(platform::isFolder(utf8(dir_ / "missing")));
  EXPECT_FALSE(platform::isFolder(""));
  EXPECT_EQ(platform::writableFolderError(utf8(dir_)), 0);
  EXPECT_EQ(platform::writableFolderError(utf8(dir_ / "file")), ENOTDIR);
  EXPECT_EQ(platform::writableFolderError(utf8(dir_ / "missing")), ENOENT);
  // Trying the folder leaves nothing behind in it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  // A path that cannot be resolved comes back as it was.
  EXPECT_EQ(platform::absolutePath(utf8(dir_ / "missing")), utf8(dir_ / "missing"));
}

}  // namespace
