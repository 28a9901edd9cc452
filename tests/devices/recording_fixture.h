// A recorder writing into a folder of the test's own, and what each frame should show.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devices/gif_reader.h"
#include "devices/gif_recorder.h"
#include "runtime/screen.h"

namespace recording_test {

namespace fs = std::filesystem;

constexpr int64_t Tick = 54'925;  // microseconds between generations

// What the window shows of a screen at scale 1: 640 x 480, the 320 x 200 mode stretched.
inline std::vector<uint8_t> shownPicture(const runtime::Screen& screen) {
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
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ =
        fs::temp_directory_path() / ("life-gif-" + std::to_string(now) + "-" +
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
    EXPECT_TRUE(devices::readGifMovie((dir_ / name).string().c_str(), movie, error)) << error;
    return movie;
  }

  fs::path dir_;
  std::unique_ptr<runtime::Screen> screen_;
  std::vector<std::vector<uint8_t>> expected_;
  devices::GifRecorder recorder_{nullptr};
};

}  // namespace recording_test
