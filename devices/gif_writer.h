// An animated GIF written frame by frame onto a file: the 16 colours once, then for each
// picture only the rectangle that changed, with the pixels that stayed transparent. Each
// frame goes to the file whole, so a failed write leaves the frames before it as a valid GIF.
// The file may be a disk's or, on the page, one in the program's memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen.h"

struct GifFileType;

namespace devices {

// Every recording is the 4:3 picture at scale 1; the 320 x 200 mode is stretched into it
// as the window shows it.
inline constexpr int GifWidth = 640;
inline constexpr int GifHeight = 480;

class GifWriter {
 public:
  GifWriter();
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Takes the descriptor (closed by finish, or by a failure) and writes the header, the
  // palette and the loop. False and the system's reason on failure.
  bool begin(int fd, const std::array<runtime::Rgb, 16>& palette, std::string& error);

  // The picture (GifWidth x GifHeight palette indices) is the next frame, shown for
  // `hundredths`; only the pixels that differ from the frame before are stored. False and
  // the reason when it could not be written: the file is then ended after the last whole
  // frame and closed.
  bool addFrame(const uint8_t* picture, int hundredths, std::string& error);

  // A frame that would take the file past this many bytes fails as a full disk does, and
  // full() says so (0, the default: no limit).
  void setLimit(int64_t bytes) { limit_ = bytes; }
  int64_t limit() const { return limit_; }

  // Ends the file and closes it; false and the reason when the end could not be written.
  bool finish(std::string& error);

  // After a failure: the file holds a valid GIF of the frames written before it; false when
  // nothing usable is left (the caller removes the file) or the file was removed meanwhile.
  bool kept() const { return kept_; }
  bool removed() const { return removed_; }
  bool full() const { return full_; }
  int frames() const { return frames_; }

 private:
  static int output(GifFileType* gif, const uint8_t* bytes, int length);
  bool flush(std::string& error);
  void fail(int code, std::string& error);

  GifFileType* gif_ = nullptr;
  int fd_ = -1;
  std::vector<uint8_t> pending_;  // encoded bytes not yet on the file
  int64_t whole_ = 0;             // bytes on the file up to the last whole frame
  std::vector<uint8_t> canvas_;   // what the GIF shows after the frames so far
  std::vector<uint8_t> line_;
  int64_t limit_ = 0;
  bool kept_ = false, removed_ = false, full_ = false;
  int frames_ = 0;
};

}  // namespace devices
