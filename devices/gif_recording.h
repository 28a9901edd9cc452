// One recording, fed the screens as they are shown: each picture stretched into the 4:3
// frame, timed by the clock and written through the GIF writer. It has no thread of its
// own: the window's recorder runs it on its thread, the page on its only one. Every buffer
// is made with it, so a frame allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/gif_writer.h"
#include "runtime/screen.h"

namespace devices {

class GifRecording {
 public:
  GifRecording();

  // A recording that would grow past this many bytes ends, keeping the frames before it
  // (0: no limit, as on a disk).
  void setLimit(int64_t bytes) { gif_.setLimit(bytes); }

  // Into the open descriptor `fd` (named `path`) when fd >= 0, else into the first free
  // life-NNNN.gif of `folder`, from the first picture on, taken at originMicros. The line
  // to say: where it records, or why it cannot.
  bool begin(const std::string& folder, int fd, const std::string& path,
             const std::array<runtime::Rgb, 16>& palette, int64_t originMicros, std::string& line);

  // The rectangle `rect` of a width x height screen changed and was shown at `micros`; its
  // pixels start at `pixels` (the rectangle's top-left), rows `stride` apart. False and the
  // line to say when the recording could not be written and has ended.
  bool take(int width, int height, runtime::DirtyRect rect, const uint8_t* pixels, int stride,
            int64_t micros, std::string& line);

  // Ends the file; the last picture lasts until untilMicros. True when it was saved; the
  // line to say either way.
  bool end(int64_t untilMicros, std::string& line);

  // From begin until the recording ends or fails.
  bool active() const { return active_; }
  // The recording's file, or the one it tried to make.
  const std::string& path() const { return path_; }
  // After a failure: the file holds the frames written before it.
  bool kept() const { return gif_.kept(); }

 private:
  void paste(int width, int height, runtime::DirtyRect rect, const uint8_t* pixels, int stride);
  bool writePending(int64_t untilMicros, std::string& line);
  void discardFile();

  GifWriter gif_;
  bool active_ = false;
  std::string path_;
  bool ownFile_ = false;  // made by us under a free number, so ours to remove
  std::vector<uint8_t> picture_;
  bool hasPending_ = false;   // picture_ is a frame not yet written
  int64_t origin_ = 0;        // the first frame's time
  int64_t pendingStart_ = 0;  // hundredths when the pending frame was first shown
};

}  // namespace devices
