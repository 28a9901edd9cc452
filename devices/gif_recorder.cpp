// The recorder's two sides. The drawing thread copies the changed rectangle into a free
// buffer and goes on; the recorder's thread stretches it into the 4:3 picture, works out
// how long the picture before it was shown, and writes that one.
#include "devices/gif_recorder.h"

#include <algorithm>
#include <cstring>

#include "devices/gif_writer.h"
#include "devices/numbered_file.h"
#include "i18n/translate.h"
#include "platform/files.h"

namespace devices {

namespace {

// A GIF counts time in hundredths, and viewers show a frame of 0 or 1 hundredth for a tenth
// of a second: pictures closer together than this go out as one.
constexpr int ShortestFrame = 2;

// Hundredths since the recording started, rounded, so that frames a tick of 54.9 ms apart
// last 5 and 6 hundredths in turn and keep time over a second.
int64_t hundredths(int64_t micros) { return (micros + 5'000) / 10'000; }

// The first of `extent` picture positions whose source position is at least s of source.
int firstCovering(int s, int source, int extent) {
  return static_cast<int>((int64_t{s} * extent + source - 1) / source);
}

}  // namespace

struct GifRecorder::Writer {
  GifWriter gif;
  bool active = false;  // a file is open and being written
  std::string path;
  bool ownFile = false;  // made by us under a free number, so ours to remove
  std::vector<uint8_t> picture = std::vector<uint8_t>(static_cast<size_t>(GifWidth) * GifHeight);
  bool hasPending = false;   // `picture` is a frame not yet written
  int64_t origin = 0;        // the first frame's time
  int64_t pendingStart = 0;  // hundredths when the pending frame was first shown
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
    notices_.push_back(Notice{kind, writer_->path, line});
  }
  if (wake_) wake_();
}

bool GifRecorder::open(std::string& path, int& fd, std::string& error) {
  if (fd >= 0) return true;
  fd = createNumberedFile(folder_, ".gif", path, error);
  return fd >= 0;
}

void GifRecorder::paste(const Frame& frame) {
  const runtime::DirtyRect& r = frame.rect;
  if (r.empty()) return;
  const int w = r.x1 - r.x0;
  const int c0 = firstCovering(r.x0, frame.width, GifWidth);
  const int c1 = firstCovering(r.x1, frame.width, GifWidth);
  const int r0 = firstCovering(r.y0, frame.height, GifHeight);
  const int r1 = firstCovering(r.y1, frame.height, GifHeight);
  for (int row = r0; row < r1; ++row) {
    const int sy = static_cast<int>(int64_t{row} * frame.height / GifHeight);
    const uint8_t* in = frame.pixels.data() + static_cast<ptrdiff_t>(sy - r.y0) * w;
    uint8_t* out = writer_->picture.data() + static_cast<ptrdiff_t>(row) * GifWidth;
    if (frame.width == GifWidth) {
      std::memcpy(out + c0, in, static_cast<size_t>(w));
      continue;
    }
    for (int column = c0; column < c1; ++column)
      out[column] = in[static_cast<int>(int64_t{column} * frame.width / GifWidth) - r.x0];
  }
}

void GifRecorder::writePending(int64_t untilMicros) {
  Writer& w = *writer_;
  const int64_t until = hundredths(untilMicros - w.origin);
  const int shown = static_cast<int>(std::max<int64_t>(until - w.pendingStart, ShortestFrame));
  std::string error;
  if (!w.gif.addFrame(w.picture.data(), shown, error)) {
    w.active = false;
    discardFile();
    std::string line;
    if (w.gif.removed()) {
      line = i18n::format(_("recording stopped: %s was removed"), w.path.c_str());
    } else if (w.gif.kept()) {
      const int frames = w.gif.frames();
      line = i18n::format(P_("recording stopped: cannot write %s: %s (the %d frame before it is "
                             "kept)",
                             "recording stopped: cannot write %s: %s (the %d frames before it "
                             "are kept)",
                             static_cast<unsigned long>(frames)),
                          w.path.c_str(), error.c_str(), frames);
    } else {
      line =
          i18n::format(_("recording stopped: cannot write %s: %s"), w.path.c_str(), error.c_str());
    }
    {
      const std::lock_guard lock(mutex_);
      if (phase_ == Phase::Recording) phase_ = Phase::Finishing;
      stopAsked_ = true;
    }
    notify(Notice::Kind::Failed, line);
  }
  w.pendingStart = until;
}

void GifRecorder::discardFile() {
  // A file the user named is left empty; its name may be anything, even a device.
  const Writer& w = *writer_;
  if (w.ownFile && !w.gif.kept() && !w.gif.removed()) platform::removeFile(w.path);
}

void GifRecorder::finishFile() {
  Writer& w = *writer_;
  std::string error;
  if (w.gif.finish(error)) {
    notify(Notice::Kind::Saved, i18n::format(_("recording saved as %s"), w.path.c_str()));
    return;
  }
  discardFile();
  notify(Notice::Kind::Failed,
         w.gif.removed()
             ? i18n::format(_("recording stopped: %s was removed"), w.path.c_str())
             : i18n::format(_("cannot save the recording %s: %s"), w.path.c_str(), error.c_str()));
}

void GifRecorder::run() {
  Writer& w = *writer_;
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return count_ > 0 || stopAsked_ || quitting_; });
    if (count_ > 0) {
      const Frame& frame = frames_[static_cast<size_t>(head_)];
      const bool first = fresh_;
      fresh_ = false;
      int fd = fd_;
      std::string path = path_;
      const auto palette = palette_;
      lock.unlock();
      if (first) {
        std::string error;
        w.ownFile = fd < 0;
        if (open(path, fd, error)) {
          w.path = path;
          w.active = w.gif.begin(fd, palette, error);
          if (!w.active) discardFile();
        } else {
          w.path = path;
        }
        w.hasPending = false;
        w.origin = frame.micros;
        w.pendingStart = 0;
        if (w.active) {
          notify(Notice::Kind::Started, i18n::format(_("recording into %s"), w.path.c_str()));
        } else {
          {
            const std::lock_guard stopping(mutex_);
            if (phase_ == Phase::Recording) phase_ = Phase::Finishing;
            stopAsked_ = true;
          }
          notify(Notice::Kind::Failed,
                 i18n::format(_("cannot record into %s: %s"), w.path.c_str(), error.c_str()));
        }
      }
      if (w.active) {
        const int64_t at = hundredths(frame.micros - w.origin);
        // A picture shown too briefly to be timed goes out together with the next one.
        if (w.hasPending && at - w.pendingStart >= ShortestFrame) writePending(frame.micros);
        if (w.active) {
          paste(frame);
          w.hasPending = true;
        }
      }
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
      if (w.active) {
        if (w.hasPending) writePending(until);
        if (w.active) finishFile();
        w.active = false;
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
