// A disk that fails or a folder that goes ends a recording with a valid file of the frames
// before. POSIX only: a file size limit stands in for the full disk, and only there can a
// folder be removed under an open file (Windows refuses to).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/devices/recording_fixture.h"

namespace {

using recording_test::Recording;
using recording_test::Tick;
namespace fs = std::filesystem;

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

}  // namespace
