// Recording the screen as an animated GIF while the program runs. The drawing thread only
// copies what changed into buffers made when the recorder is; a thread of the recorder's
// own makes the file, encodes and writes, so a slow or full disk never holds up a frame.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/screen.h"

namespace devices {

class GifRecorder {
 public:
  // What the user is told, taken on the drawing thread.
  struct Notice {
    enum class Kind { Started, Saved, Failed } kind = Kind::Started;
    std::string path;  // the recording's file
    std::string line;  // one line for the user, without "life: " and the line end
  };

  // `wake` is called on the recorder's thread whenever a notice is waiting.
  explicit GifRecorder(std::function<void()> wake);
  // Finishes a recording still running and waits for its file.
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // Starts recording the screen as it stands, at nowMicros, into the first free
  // life-NNNN.gif of `folder`, or into the open descriptor `fd` (named `path`) when fd >= 0.
  // False while the last recording is still being written.
  bool start(const runtime::Screen& screen, const std::array<runtime::Rgb, 16>& palette,
             int64_t nowMicros, const std::string& folder, int fd = -1,
             const std::string& path = std::string());
  // The screen was shown again at nowMicros: its changed pixels are the next frame.
  void addFrame(const runtime::Screen& screen, int64_t nowMicros);
  // Ends the recording; its last frame lasts until nowMicros.
  void stop(int64_t nowMicros);
  // From start until the recording is stopped or fails.
  bool recording() const;

  bool nextNotice(Notice& notice);

  // Waits until every frame taken so far, and a stop asked for, is on the file.
  void waitUntilWritten();

 private:
  struct Frame {
    int width = 0, height = 0;  // the screen's mode
    runtime::DirtyRect rect;
    int64_t micros = 0;
    std::vector<uint8_t> pixels;  // the rectangle's pixels, row by row
  };
  enum class Phase { Idle, Recording, Finishing };
  static constexpr int FrameBuffers = 6;

  void copyFrame(const runtime::Screen& screen, runtime::DirtyRect rect, int64_t micros);
  void run();
  void notify(Notice::Kind kind, const std::string& line);

  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable written_;  // the writer has caught up
  // Under the mutex.
  Phase phase_ = Phase::Idle;
  bool quitting_ = false;
  bool stopAsked_ = false;
  int64_t stopMicros_ = 0;
  std::array<Frame, FrameBuffers> frames_;
  int head_ = 0, count_ = 0;
  std::vector<Notice> notices_;
  std::string folder_, path_;
  int fd_ = -1;
  std::array<runtime::Rgb, 16> palette_{};
  bool fresh_ = false;  // the next frame taken is a recording's first

  // The recorder thread's own.
  struct Writer;
  std::unique_ptr<Writer> writer_;
  std::thread thread_;
};

}  // namespace devices
