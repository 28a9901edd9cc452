// Recordings read back with giflib's decoder: every frame shows the screen it was made
// from, stores only what changed, lasts as long as the screen was shown, and a disk that
// fails or a folder that goes ends the recording with a valid file of the frames before.
#include "devices/gif_recorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "devices/gif_reader.h"
#include "devices/gif_writer.h"
#include "runtime/screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t Tick = 54'925;  // microseconds between generations

// What the window shows of a screen at scale 1: 640 x 480, the 320 x 200 mode stretched.
std::vector<uint8_t> shownPicture(const runtime::Screen& screen) {
  std::vector<uint8_t> picture(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      picture[static_cast<size_t>(y * 640 + x)] =
          screen.pixel(x * screen.width() / 640, y * screen.height() / 480);
  return picture;
}

class Recording : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("life-gif-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    screen_ = std::make_unique<runtime::Screen>();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The screen as the program shows it: the picture is taken, then its changes are cleared.
  // The writer is let catch up each time, so that no frame finds its buffers full.
  void show(int64_t micros, bool wait = true) {
    recorder_.addFrame(*screen_, micros);
    expected_.push_back(shownPicture(*screen_));
    screen_->clearDirty();
    if (wait) recorder_.waitUntilWritten();
  }
  void begin(int64_t micros = 0) {
    ASSERT_TRUE(recorder_.start(*screen_, runtime::DefaultPalette, micros, dir_.string()));
    expected_.push_back(shownPicture(*screen_));
    screen_->clearDirty();
  }
  std::vector<devices::GifRecorder::Notice> notices() {
    std::vector<devices::GifRecorder::Notice> all;
    for (devices::GifRecorder::Notice n; recorder_.nextNotice(n);) all.push_back(n);
    return all;
  }
  devices::GifMovie read(const std::string& name) {
    devices::GifMovie movie;
    std::string error;
    EXPECT_TRUE(devices::readGifMovie((dir_ / name).c_str(), movie, error)) << error;
    return movie;
  }

  fs::path dir_;
  std::unique_ptr<runtime::Screen> screen_;
  std::vector<std::vector<uint8_t>> expected_;
  devices::GifRecorder recorder_{nullptr};
};

TEST_F(Recording, EveryFrameShowsItsScreenAndStoresOnlyWhatChanged) {
  screen_->printText("Gra w \xBE ycie");
  begin();
  screen_->drawBox(100, 100, 103, 103, 10);  // one ring
  show(Tick);
  screen_->drawBox(0, 0, 639, 479, 14);  // all round the edge
  show(2 * Tick);
  // A frame whose changed pixels use all 16 colours has no colour left for transparency
  // (black goes over the ring's left side).
  for (int c = 0; c < 16; ++c) screen_->drawLine(static_cast<float>(100 + c), 100, 100 + c, 103, c);
  show(3 * Tick);
  screen_->setScreenMode(7);  // the end screen, stretched into the same picture
  screen_->printText("Memento mori");
  show(4 * Tick);
  recorder_.stop(5 * Tick);
  recorder_.waitUntilWritten();

  const devices::GifMovie movie = read("life-0001.gif");
  EXPECT_EQ(movie.width, 640);
  EXPECT_EQ(movie.height, 480);
  ASSERT_EQ(movie.palette.size(), 16u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(movie.palette[i].g, runtime::DefaultPalette[i].g);
  ASSERT_EQ(movie.frames.size(), expected_.size());
  for (size_t i = 0; i < expected_.size(); ++i)
    EXPECT_TRUE(movie.frames[i].picture == expected_[i]) << "frame " << i;
  // The ring alone: its 4 x 4 pixels, not the screen.
  const devices::GifMovie::Frame& ring = movie.frames[1];
  EXPECT_EQ((std::vector<int>{ring.x, ring.y, ring.w, ring.h}), (std::vector<int>{100, 100, 4, 4}));

  const std::vector<devices::GifRecorder::Notice> told = notices();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].kind, devices::GifRecorder::Notice::Kind::Started);
  EXPECT_EQ(told[1].kind, devices::GifRecorder::Notice::Kind::Saved);
  EXPECT_EQ(told[1].path, (dir_ / "life-0001.gif").string());
}

TEST_F(Recording, TicksOf54_9msLastFiveAndSixHundredthsAndKeepTime) {
  begin(1'000'000);
  constexpr int Frames = 40;
  for (int k = 1; k < Frames; ++k) {
    screen_->drawBox(static_cast<float>(4 * k), 10, static_cast<float>(4 * k + 2), 12, 10);
    show(1'000'000 + k * Tick);
  }
  recorder_.stop(1'000'000 + Frames * Tick);
  recorder_.waitUntilWritten();

  const devices::GifMovie movie = read("life-0001.gif");
  ASSERT_EQ(movie.frames.size(), static_cast<size_t>(Frames));
  int total = 0;
  for (const devices::GifMovie::Frame& frame : movie.frames) {
    EXPECT_TRUE(frame.delay == 5 || frame.delay == 6) << frame.delay;
    total += frame.delay;
  }
  // 40 ticks are 2.197 s: the frames add up to that, not to 40 x 5 or 40 x 6.
  EXPECT_EQ(total, 220);
}

TEST_F(Recording, FramesFasterThanTheDiskGoOutLaterAsTheWholeScreen) {
  // Far more frames than buffers, given without waiting: those that find no buffer are
  // left out, and the next one taken carries their change, so every frame written is a
  // screen that was shown and the last one is the last screen.
  begin();
  for (int k = 1; k <= 60; ++k) {
    screen_->drawBox(static_cast<float>(10 * k), 200, static_cast<float>(10 * k + 8), 400, k % 16);
    show(k * Tick, false);
  }
  recorder_.stop(61 * Tick);
  recorder_.waitUntilWritten();
  const devices::GifMovie movie = read("life-0001.gif");
  ASSERT_FALSE(movie.frames.empty());
  size_t next = 0;
  for (const devices::GifMovie::Frame& frame : movie.frames) {
    while (next < expected_.size() && expected_[next] != frame.picture) ++next;
    ASSERT_LT(next, expected_.size()) << "a frame no screen showed";
  }
  EXPECT_TRUE(movie.frames.back().picture == expected_.back());
  int total = 0;
  for (const devices::GifMovie::Frame& frame : movie.frames) total += frame.delay;
  EXPECT_EQ(total, 335);  // 61 ticks
}

TEST_F(Recording, PicturesTooCloseToTimeGoOutTogether) {
  begin();
  screen_->drawBox(10, 10, 12, 12, 10);
  show(3'000);  // 3 ms after the first: too short for a GIF's clock
  screen_->drawBox(20, 10, 22, 12, 10);
  show(Tick);
  recorder_.stop(2 * Tick);
  recorder_.waitUntilWritten();

  const devices::GifMovie movie = read("life-0001.gif");
  ASSERT_EQ(movie.frames.size(), 2u);
  EXPECT_TRUE(movie.frames[0].picture == expected_[1]);
  EXPECT_EQ(movie.frames[0].delay, 5);
  EXPECT_TRUE(movie.frames[1].picture == expected_[2]);
}

TEST_F(Recording, TakesTheFirstFreeNumberAndTheNextRecordingTheOneAfter) {
  std::ofstream(dir_ / "life-0001.gif") << "someone else's";
  begin();
  recorder_.stop(Tick);
  recorder_.waitUntilWritten();
  begin(2 * Tick);
  recorder_.stop(3 * Tick);
  recorder_.waitUntilWritten();
  EXPECT_EQ(read("life-0002.gif").frames.size(), 1u);
  EXPECT_EQ(read("life-0003.gif").frames.size(), 1u);
  std::ifstream untouched(dir_ / "life-0001.gif");
  std::string text;
  std::getline(untouched, text);
  EXPECT_EQ(text, "someone else's");
}

TEST_F(Recording, AFullDiskEndsItWithTheFramesWrittenBefore) {
  begin();
  screen_->drawBox(10, 10, 12, 12, 10);
  show(Tick);
  screen_->drawBox(30, 10, 32, 12, 10);
  show(2 * Tick);  // the frame before this one is now written
  recorder_.waitUntilWritten();
  const auto written = fs::file_size(dir_ / "life-0001.gif");

  // A file size limit fails the next write as a full disk does (EFBIG, not ENOSPC).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = written + 20;
  setrlimit(RLIMIT_FSIZE, &small);
  for (int y = 0; y < 480; y += 2) screen_->drawLine(0, static_cast<float>(y), 639, y, y % 16);
  show(3 * Tick);
  show(4 * Tick);
  recorder_.waitUntilWritten();
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(recorder_.recording());
  const std::vector<devices::GifRecorder::Notice> told = notices();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].kind, devices::GifRecorder::Notice::Kind::Failed);
  EXPECT_NE(told[1].line.find("File too large"), std::string::npos) << told[1].line;
  EXPECT_NE(told[1].line.find("the 2 frames before it are kept"), std::string::npos)
      << told[1].line;
  const devices::GifMovie movie = read("life-0001.gif");
  ASSERT_EQ(movie.frames.size(), 2u);
  EXPECT_TRUE(movie.frames[1].picture == expected_[1]);

  // The program runs on, and the next recording works again.
  recorder_.addFrame(*screen_, 5 * Tick);
  expected_.clear();
  begin(6 * Tick);
  recorder_.stop(7 * Tick);
  recorder_.waitUntilWritten();
  EXPECT_EQ(read("life-0002.gif").frames.size(), 1u);
}

TEST_F(Recording, AFolderThatGoesEndsItWithOneNotice) {
  begin();
  show(Tick);
  recorder_.waitUntilWritten();
  fs::remove_all(dir_);
  screen_->drawBox(10, 10, 12, 12, 10);
  show(2 * Tick);
  show(3 * Tick);
  recorder_.waitUntilWritten();
  EXPECT_FALSE(recorder_.recording());
  const std::vector<devices::GifRecorder::Notice> told = notices();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].kind, devices::GifRecorder::Notice::Kind::Failed);
  EXPECT_NE(told[1].line.find("was removed"), std::string::npos) << told[1].line;
}

TEST_F(Recording, AFileThatCannotBeMadeIsSaidAndNothingRuns) {
  fs::remove_all(dir_);
  begin();
  recorder_.waitUntilWritten();
  EXPECT_FALSE(recorder_.recording());
  const std::vector<devices::GifRecorder::Notice> told = notices();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, devices::GifRecorder::Notice::Kind::Failed);
  EXPECT_NE(told[0].line.find("No such file or directory"), std::string::npos) << told[0].line;
}

}  // namespace
