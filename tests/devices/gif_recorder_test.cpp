// Recordings read back with giflib's decoder: every frame shows the screen it was made
// from, stores only what changed, lasts as long as the screen was shown; a file that
// cannot be made is said (a full disk and a folder that goes: posix/).
#include "devices/gif_recorder.h"

#include <gtest/gtest.h>

#include "tests/devices/recording_fixture.h"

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

using recording_test::Recording;
using recording_test::Tick;
namespace fs = std::filesystem;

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
  // Far more frames than buffers, given without waiting: while the disk is behind, each new
  // screen takes the place of the newest one waiting, so every frame written is a screen
  // that was shown and the last one is always the last screen.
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
