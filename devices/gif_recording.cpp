// A recording's pictures and times. The screen's changed rectangle is stretched into the
// 4:3 picture; a picture goes to the writer once the next one shows how long it lasted.
#include "devices/gif_recording.h"

#include <algorithm>
#include <cstring>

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

GifRecording::GifRecording() : picture_(static_cast<size_t>(GifWidth) * GifHeight) {}

bool GifRecording::begin(const std::string& folder, int fd, const std::string& path,
                         const std::array<runtime::Rgb, 16>& palette, int64_t originMicros,
                         std::string& line) {
  std::string error;
  ownFile_ = fd < 0;
  path_ = path;
  if (fd < 0) fd = createNumberedFile(folder, ".gif", path_, error);
  active_ = fd >= 0 && gif_.begin(fd, palette, error);
  hasPending_ = false;
  origin_ = originMicros;
  pendingStart_ = 0;
  if (!active_) {
    if (fd >= 0) discardFile();
    line = i18n::format(_("cannot record into %s: %s"), path_.c_str(), error.c_str());
    return false;
  }
  line = i18n::format(_("recording into %s"), path_.c_str());
  return true;
}

bool GifRecording::take(int width, int height, runtime::DirtyRect rect, const uint8_t* pixels,
                        int stride, int64_t micros, std::string& line) {
  if (!active_) return false;
  const int64_t at = hundredths(micros - origin_);
  // A picture shown too briefly to be timed goes out together with the next one.
  if (hasPending_ && at - pendingStart_ >= ShortestFrame && !writePending(micros, line))
    return false;
  paste(width, height, rect, pixels, stride);
  hasPending_ = true;
  return true;
}

void GifRecording::paste(int width, int height, runtime::DirtyRect r, const uint8_t* pixels,
                         int stride) {
  if (r.empty()) return;
  const int c0 = firstCovering(r.x0, width, GifWidth);
  const int c1 = firstCovering(r.x1, width, GifWidth);
  const int r0 = firstCovering(r.y0, height, GifHeight);
  const int r1 = firstCovering(r.y1, height, GifHeight);
  for (int row = r0; row < r1; ++row) {
    const int sy = static_cast<int>(int64_t{row} * height / GifHeight);
    const uint8_t* in = pixels + static_cast<ptrdiff_t>(sy - r.y0) * stride;
    uint8_t* out = picture_.data() + static_cast<ptrdiff_t>(row) * GifWidth;
    if (width == GifWidth) {
      std::memcpy(out + c0, in, static_cast<size_t>(r.x1 - r.x0));
      continue;
    }
    for (int column = c0; column < c1; ++column)
      out[column] = in[static_cast<int>(int64_t{column} * width / GifWidth) - r.x0];
  }
}

bool GifRecording::writePending(int64_t untilMicros, std::string& line) {
  const int64_t until = hundredths(untilMicros - origin_);
  const int shown = static_cast<int>(std::max<int64_t>(until - pendingStart_, ShortestFrame));
  pendingStart_ = until;
  std::string error;
  if (gif_.addFrame(picture_.data(), shown, error)) return true;
  active_ = false;
  discardFile();
  const int frames = gif_.frames();
  const auto count = static_cast<unsigned long>(frames);
  if (gif_.removed()) {
    line = i18n::format(_("recording stopped: %s was removed"), path_.c_str());
  } else if (gif_.full()) {
    line = i18n::format(P_("recording stopped at %d MB, the most it may take (the %d frame before "
                           "is kept)",
                           "recording stopped at %d MB, the most it may take (the %d frames "
                           "before are kept)",
                           count),
                        static_cast<int>(gif_.limit() >> 20), frames);
  } else if (gif_.kept()) {
    line = i18n::format(P_("recording stopped: cannot write %s: %s (the %d frame before it is "
                           "kept)",
                           "recording stopped: cannot write %s: %s (the %d frames before it "
                           "are kept)",
                           count),
                        path_.c_str(), error.c_str(), frames);
  } else {
    line = i18n::format(_("recording stopped: cannot write %s: %s"), path_.c_str(), error.c_str());
  }
  return false;
}

void GifRecording::discardFile() {
  // A file the user named is left empty; its name may be anything, even a device.
  if (ownFile_ && !gif_.kept() && !gif_.removed()) platform::removeFile(path_);
}

bool GifRecording::end(int64_t untilMicros, std::string& line) {
  if (!active_) return false;
  if (hasPending_ && !writePending(untilMicros, line)) return false;
  active_ = false;
  std::string error;
  if (gif_.finish(error)) {
    line = i18n::format(_("recording saved as %s"), path_.c_str());
    return true;
  }
  discardFile();
  line = gif_.removed()
             ? i18n::format(_("recording stopped: %s was removed"), path_.c_str())
             : i18n::format(_("cannot save the recording %s: %s"), path_.c_str(), error.c_str());
  return false;
}

}  // namespace devices
