// The recording without the window's thread, as the page runs it: one that would grow past
// its limit ends there, with the frames before it kept as a valid GIF and said.
#include "devices/gif_recording.h"

#include <gtest/gtest.h>

#include "tests/devices/recording_fixture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/gif_reader.h"
#include "runtime/screen.h"

namespace {

using recording_test::Recording;
using recording_test::shownPicture;
using recording_test::Tick;

TEST_F(Recording, OnePastItsLimitEndsThereKeepingTheFramesBefore) {
  constexpr int64_t Limit = int64_t{1} << 20;
  devices::GifRecording recording;
  recording.setLimit(Limit);
  std::string line;
  ASSERT_TRUE(recording.begin(dir_.string(), -1, std::string(), runtime::DefaultPalette, 0, line));
  EXPECT_EQ(line, "recording into " + (dir_ / "life-0001.gif").string());
  // Every frame new noise in 4 x 4 blocks over the whole screen: tens of kilobytes each.
  uint32_t noise = 1;
  std::vector<std::vector<uint8_t>> shown;
  bool going = true;
  for (int frame = 0; going && frame < 200; ++frame) {
    for (int y = 0; y < 480; y += 4) {
      for (int x = 0; x < 640; x += 4) {
        noise = noise * 1664525u + 1013904223u;
        screen_->drawBox(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 3),
                         static_cast<float>(y + 3), static_cast<int>(noise >> 28));
      }
    }
    const runtime::DirtyRect rect = screen_->dirty();
    going = recording.take(640, 480, rect, screen_->pixels() + rect.y0 * 640 + rect.x0, 640,
                           frame * Tick, line);
    shown.push_back(shownPicture(*screen_));
    screen_->clearDirty();
  }
  ASSERT_FALSE(going) << "the limit was never reached";
  EXPECT_FALSE(recording.active());
  EXPECT_TRUE(recording.kept());

  const devices::GifMovie movie = read("life-0001.gif");
  ASSERT_GT(movie.frames.size(), 3u);
  EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(dir_ / "life-0001.gif")), Limit);
  // The frame that did not fit is the last one written before the failure: the one before
  // the newest picture taken.
  ASSERT_EQ(movie.frames.size() + 2, shown.size());
  for (size_t i = 0; i < movie.frames.size(); ++i)
    EXPECT_TRUE(movie.frames[i].picture == shown[i]) << "frame " << i;
  EXPECT_EQ(line, "recording stopped at 1 MB, the most it may take (the " +
                      std::to_string(movie.frames.size()) + " frames before are kept)");
  EXPECT_FALSE(recording.end(shown.size() * Tick, line));
}

}  // namespace
