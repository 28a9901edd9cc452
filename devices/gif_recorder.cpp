// The recorder's two sides. The drawing thread copies the changed rectangle into a free
// buffer and goes on; the recorder's thread hands it to the recording, which stretches it
// into the 4:3 picture, works out how long the picture before it was shown, and writes that.
#include "devices/gif_recorder.h"

#include <algorithm>
#include <cstring>

#include "devices/gif_recording.h"

namespace devices {

struct GifRecorder::Writer {
  GifRecording recording;
};

GifRecorder::GifRecorder(std::function<void()> wake)
    : wake_(std::move(wake)), writer_(std::make_unique<Writer>()) {
  for (Frame& frame : frames_) frame.pixels.resize(static_cast<size_t>(GifWidth) * GifHeight);
  notices_.reserve(8);
  thread_ = std::thread([this] { run(); });
}

GifRecorder::~GifRecorder() {
  {
    const std::lock_guard lock(mutex_);
    if (phase_ == Phase::Recording) {
      phase_ = Phase::Finishing;
      stopAsked_ = true;
      // The last frame lasts as long as the one before it would have: no later time is known.
      const int last = (head_ + count_ + FrameBuffers - 1) % FrameBuffers;
      stopMicros_ = std::max(stopMicros_, frames_[static_cast<size_t>(last)].micros + 54'925);
    }
    quitting_ = true;
  }
  work_.notify_one();
  thread_.join();
}

bool GifRecorder::start(const runtime::Screen& screen, const std::array<runtime::Rgb, 16>& palette,
                        int64_t nowMicros, const std::string& folder, int fd,
                        const std::string& path) {
  {
    const std::lock_guard lock(mutex_);
    if (phase_ != Phase::Idle) return false;
    phase_ = Phase::Recording;
    folder_ = folder;
    fd_ = fd;
    path_ = path;
    palette_ = palette;
    fresh_ = true;
    stopMicros_ = nowMicros;
  }
  copyFrame(screen, runtime::DirtyRect{0, 0, screen.width(), screen.height()}, nowMicros);
  return true;
}

void GifRecorder::addFrame(const runtime::Screen& screen, int64_t nowMicros) {
  copyFrame(screen, screen.dirty(), nowMicros);
}

void GifRecorder::copyFrame(const runtime::Screen& screen, runtime::DirtyRect rect,
                            int64_t micros) {
  {
    const std::lock_guard lock(mutex_);
    if (phase_ != Phase::Recording) return;
    // The disk is behind: the newest frame waiting (never the one being written, which is
    // the oldest) gives way to this screen whole, so the last screen shown is never lost.
    if (count_ == FrameBuffers) {
      --count_;
      rect = runtime::DirtyRect{0, 0, screen.width(), screen.height()};
    }
    rect.x0 = std::clamp(rect.x0, 0, screen.width());
    rect.x1 = std::clamp(rect.x1, rect.x0, screen.width());
    rect.y0 = std::clamp(rect.y0, 0, screen.height());
    rect.y1 = std::clamp(rect.y1, rect.y0, screen.height());
    // The writer reads only the frames counted in, so this one is ours until count_ grows.
    Frame& frame = frames_[static_cast<size_t>((head_ + count_) % FrameBuffers)];
    frame.width = screen.width();
    frame.height = screen.height();
    frame.rect = rect;
    frame.micros = micros;
    const int w = rect.x1 - rect.x0;
    uint8_t* out = frame.pixels.data();
    for (int y = rect.y0; y < rect.y1; ++y, out += w)
      std::memcpy(out, screen.pixels() + static_cast<ptrdiff_t>(y) * screen.width() + rect.x0,
                  static_cast<size_t>(w));
    ++count_;
  }
  work_.notify_one();
}

void GifRecorder::stop(int64_t nowMicros) {
  {
    const std::lock_guard lock(mutex_);
    if (phase_ != Phase::Recording) return;
    phase_ = Phase::Finishing;
    stopAsked_ = true;
    stopMicros_ = nowMicros;
  }
  work_.notify_one();
}

bool GifRecorder::recording() const {
  const std::lock_guard lock(mutex_);
  return phase_ == Phase::Recording;
}

void GifRecorder::waitUntilWritten() {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [this] { return count_ == 0 && phase_ != Phase::Finishing; });
}

bool GifRecorder::nextNotice(Notice& notice) {
  const std::lock_guard lock(mutex_);
  if (notices_.empty()) return false;
  notice = std::move(notices_.front());
  notices_.erase(notices_.begin());
  return true;
}

void GifRecorder::notify(Notice::Kind kind, const std::string& line) {
  {
    const std::lock_guard lock(mutex_);
    notices_.push_back(Notice{kind, writer_->recording.path(), line});
  }
  if (wake_) wake_();
}

void GifRecorder::run() {
  GifRecording& recording = writer_->recording;
  std::unique_lock lock(mutex_);
  // A failed recording stops as if asked to, once its line is said.
  const auto failed = [this](const std::string& line) {
    {
      const std::lock_guard stopping(mutex_);
      if (phase_ == Phase::Recording) phase_ = Phase::Finishing;
      stopAsked_ = true;
    }
    notify(Notice::Kind::Failed, line);
  };
  for (;;) {
    work_.wait(lock, [this] { return count_ > 0 || stopAsked_ || quitting_; });
    if (count_ > 0) {
      const Frame& frame = frames_[static_cast<size_t>(head_)];
      const bool first = fresh_;
      fresh_ = false;
      const int fd = fd_;
      const std::string path = path_;
      const auto palette = palette_;
      lock.unlock();
      std::string line;
      if (first) {
        if (recording.begin(folder_, fd, path, palette, frame.micros, line))
          notify(Notice::Kind::Started, line);
        else
          failed(line);
      }
      if (recording.active() &&
          !recording.take(frame.width, frame.height, frame.rect, frame.pixels.data(),
                          frame.rect.x1 - frame.rect.x0, frame.micros, line))
        failed(line);
      lock.lock();
      head_ = (head_ + 1) % FrameBuffers;
      --count_;
      if (count_ == 0) written_.notify_all();
      continue;
    }
    if (stopAsked_) {
      const int64_t until = stopMicros_;
      stopAsked_ = false;
      lock.unlock();
      if (recording.active()) {
        std::string line;
        const bool saved = recording.end(until, line);
        notify(saved ? Notice::Kind::Saved : Notice::Kind::Failed, line);
      }
      lock.lock();
      // A start may only follow once this recording's file is done.
      phase_ = Phase::Idle;
      written_.notify_all();
      continue;
    }
    if (quitting_) return;
  }
}

}  // namespace devices
