// Screenshots and palette PNGs: the indices and palette survive a round trip, names take
// the first unused number, and a failure changes nothing.
#include "devices/palette_png.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "devices/display_palette.h"
#include "devices/screenshot.h"
#include "runtime/screen.h"

namespace {

namespace fs = std::filesystem;

// Writes palette PNGs and screenshots into a folder made for each test, then reads the files back
// and compares size, indices and colours with what went in. SetUp gives the test an empty folder
// and TearDown deletes it with all it holds, so files placed there beforehand decide which numbers
// are taken. PngWriter and Screenshot are two names for this one fixture, which keeps the writer's
// tests and the screenshot tests in separate suites. The full-disk test needs no folder and stands
// in a suite of its own, because gtest does not let TEST and TEST_F share one.
class TempDir : public testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock value and the test's name together keep test processes that run side by side out
    // of each other's folders.
    dir_ =
        fs::temp_directory_path() / ("life-png-" + std::to_string(now) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

using PngWriter = TempDir;
using Screenshot = TempDir;

TEST_F(PngWriter, IndicesAndPaletteSurviveARoundTripAtAnOddWidth) {
  // Odd width: the last byte of each 4-bit row holds one pixel.
  constexpr int W = 7, H = 3;
  uint8_t pixels[W * H];
  // 5 and 16 share no factor, so the values run 0, 5, 10, 15, 4 and on through all 16 indices
  // before repeating; 21 pixels therefore use every palette entry, and swapped neighbours would
  // show.
  for (int i = 0; i < W * H; ++i) pixels[i] = static_cast<uint8_t>((i * 5) % 16);
  const std::string path = (dir_ / "odd.png").string();
  std::string error;
  ASSERT_TRUE(devices::writePalettePng(path.c_str(), pixels, W, H, runtime::DefaultPalette, error))
      << error;

  devices::PaletteImage image;
  ASSERT_TRUE(devices::readPalettePng(path.c_str(), image, error)) << error;
  EXPECT_EQ(image.width, W);
  EXPECT_EQ(image.height, H);
  EXPECT_EQ(image.pixels, std::vector<uint8_t>(pixels, pixels + W * H));
  // Fatal on a mismatch, because the loop below indexes all 16 entries.
  ASSERT_EQ(image.palette.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(image.palette[i].r, runtime::DefaultPalette[i].r) << i;
    EXPECT_EQ(image.palette[i].g, runtime::DefaultPalette[i].g) << i;
    EXPECT_EQ(image.palette[i].b, runtime::DefaultPalette[i].b) << i;
  }
}

TEST_F(PngWriter, AFileThatCannotBeWrittenGivesAReasonAndLeavesNothing) {
  const uint8_t pixel = 3;
  // The folder "missing" is never created, so the file cannot be opened.
  const std::string path = (dir_ / "missing" / "x.png").string();
  std::string error;
  EXPECT_FALSE(
      devices::writePalettePng(path.c_str(), &pixel, 1, 1, runtime::DefaultPalette, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));
}

TEST(PngWriterOnFullDisk, SaysWhatTheSystemSaid) {
  // /dev/full takes the file open but refuses every byte, as a full disk does.
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // One colour throughout can deflate to less than a stdio buffer holds, and then the device
  // refuses nothing until the stream is flushed.
  const std::vector<uint8_t> pixels(640 * 480, 7);
  std::string error;
  EXPECT_FALSE(
      devices::writePalettePng(full, pixels.data(), 640, 480, runtime::DefaultPalette, error));
  // Closed only after the result is checked: the writer itself has to notice the failure, not
  // leave it to fclose.
  std::fclose(full);
  // Exactly the system's text for ENOSPC; this overload gets an open stream and has no path to
  // name.
  EXPECT_EQ(error, "No space left on device");
}

TEST_F(PngWriter, TheReaderRefusesWhatIsNotAPalettePng) {
  const std::string path = (dir_ / "text.png").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // reader opens the file.
  std::ofstream(path) << "not a picture";
  devices::PaletteImage image;
  std::string error;
  EXPECT_FALSE(devices::readPalettePng(path.c_str(), image, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(Screenshot, TakesTheFirstUnusedNumberAndTheScreensOwnSize) {
  auto screen = std::make_unique<runtime::Screen>();
  // With 0002 taken and 0001 free, the first picture must fill the gap and the second must step
  // over to 0003.
  std::ofstream(dir_ / "life-0002.png") << "kept";
  std::string path, error;
  ASSERT_TRUE(devices::saveScreenshot(*screen, dir_.string(), path, error)) << error;
  EXPECT_EQ(fs::path(path).filename(), "life-0001.png");

  // The end screen's mode: saved at 320 x 200, not as the window shows it.
  screen->setScreenMode(7);
  // From corner to corner in colour 14, so that a wrong row length or a cut edge would change the
  // indices compared below.
  screen->drawLine(0, 0, 319, 199, 14);
  ASSERT_TRUE(devices::saveScreenshot(*screen, dir_.string(), path, error)) << error;
  EXPECT_EQ(fs::path(path).filename(), "life-0003.png");
  devices::PaletteImage image;
  ASSERT_TRUE(devices::readPalettePng(path.c_str(), image, error)) << error;
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  // The screen holds one byte per pixel, row after row: 320 * 200 = 64,000 indices.
  EXPECT_EQ(image.pixels, std::vector<uint8_t>(screen->pixels(), screen->pixels() + 320 * 200));

  std::ifstream kept(dir_ / "life-0002.png");
  std::string content;
  kept >> content;
  EXPECT_EQ(content, "kept");
}

TEST_F(Screenshot, AMissingDirectoryGivesOneLineAndNoFile) {
  auto screen = std::make_unique<runtime::Screen>();
  std::string path, error;
  EXPECT_FALSE(devices::saveScreenshot(*screen, (dir_ / "nowhere").string(), path, error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // An empty parent shows that the folder asked for was not created either.
  EXPECT_TRUE(fs::is_empty(dir_));
}

// Reads the whole file byte for byte, where >> would stop at the first blank or line end; the
// board text has both. A file that cannot be opened gives an empty string, which matches none of
// the texts expected here.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Screenshot, TheBoardTextGoesBesideThePictureUnderTheSameNumber) {
  auto screen = std::make_unique<runtime::Screen>();
  screen->setScreenMode(12);
  const std::string board = "#C generation 3\nx = 100, y = 90, rule = B3/S23:T100,90\n!\n";
  // 0001 is half taken (only its .rle), 0002 wholly: the first free number for both is 3.
  std::ofstream(dir_ / "life-0001.rle") << "kept";
  std::ofstream(dir_ / "life-0002.png") << "kept";
  std::ofstream(dir_ / "life-0002.rle") << "kept";
  std::string path, error;
  ASSERT_TRUE(
      devices::saveScreenshot(*screen, screen->palette(), dir_.string(), &board, path, error))
      << error;
  EXPECT_EQ(fs::path(path).filename(), "life-0003.png");
  EXPECT_EQ(contents(dir_ / "life-0003.rle"), board);
  EXPECT_FALSE(fs::exists(dir_ / "life-0001.png"));  // the half-taken number was let go
  EXPECT_EQ(contents(dir_ / "life-0001.rle"), "kept");

  // Off the board (the end screen): the picture alone, but still not beside another run's
  // board, which would look like its pair.
  screen->setScreenMode(7);
  // A null board asks for the picture alone. 0001 has a free .png name but is passed over for its
  // .rle, 0002 and 0003 are taken, so 0004 is next.
  ASSERT_TRUE(
      devices::saveScreenshot(*screen, screen->palette(), dir_.string(), nullptr, path, error))
      << error;
  EXPECT_EQ(fs::path(path).filename(), "life-0004.png");
  EXPECT_FALSE(fs::exists(dir_ / "life-0001.png"));
  EXPECT_FALSE(fs::exists(dir_ / "life-0004.rle"));
  EXPECT_EQ(contents(dir_ / "life-0001.rle"), "kept");
}

TEST_F(Screenshot, ThePictureIsInThePaletteTheWindowShows) {
  auto screen = std::make_unique<runtime::Screen>();
  screen->setScreenMode(12);
  // Puts indices 10 and 12, the two whose colours the other palette changes, into the picture.
  screen->drawLine(0, 0, 9, 0, 10);
  screen->drawLine(0, 1, 9, 1, 12);
  const auto deuteranopia =
      devices::displayPalette(screen->palette(), devices::PaletteChoice::Deuteranopia);
  std::string path, error;
  ASSERT_TRUE(devices::saveScreenshot(*screen, deuteranopia, dir_.string(), nullptr, path, error))
      << error;
  devices::PaletteImage image;
  ASSERT_TRUE(devices::readPalettePng(path.c_str(), image, error)) << error;
  // The same indices; only the two ring colours differ from the standard palette.
  EXPECT_EQ(image.pixels, std::vector<uint8_t>(screen->pixels(), screen->pixels() + 640 * 480));
  ASSERT_EQ(image.palette.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    // Entries 10 and 12 must have the replaced colours and the other 14 the screen's own, which
    // also shows that displayPalette left the screen's palette as it was.
    const runtime::Rgb want = i == 10   ? runtime::Rgb{86, 180, 233}
                              : i == 12 ? runtime::Rgb{213, 94, 0}
                                        : screen->palette()[i];
    EXPECT_EQ(image.palette[i].r, want.r) << i;
    EXPECT_EQ(image.palette[i].g, want.g) << i;
    EXPECT_EQ(image.palette[i].b, want.b) << i;
  }
  // The standard choice is the standard palette, exactly.
  const auto standard =
      devices::displayPalette(screen->palette(), devices::PaletteChoice::Standard);
  // Compared with DefaultPalette and not the screen's palette, so a screen that had drifted from
  // the default colours would fail too.
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_TRUE(standard[i].r == runtime::DefaultPalette[i].r &&
                standard[i].g == runtime::DefaultPalette[i].g &&
                standard[i].b == runtime::DefaultPalette[i].b)
        << i;
  }
}

}  // namespace
