// What the window keeps of the screen for the user: PrintScreen's screenshot (with the board
// as text beside it on the board) and Shift+PrintScreen's GIF recording, each said on stdout
// and for a moment in the title.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "devices/gif_recorder.h"
#include "devices/sdl/sdl_picture.h"
#include "devices/sdl/sdl_window.h"
#include "runtime/device.h"

namespace devices {

class SdlCapture {
 public:
  // recordFd >= 0: a recording into it (named recordPath) from the first frame.
  SdlCapture(SdlWindow& window, const SdlPicture& picture, std::string folder, int recordFd,
             std::string recordPath);
  // A recording still running is finished, its file written, before the window goes.
  ~SdlCapture();
  SdlCapture(const SdlCapture&) = delete;
  SdlCapture& operator=(const SdlCapture&) = delete;

  // The board while it is shown, for the screenshot's text beside the picture.
  void setBoard(const runtime::ShownBoard* board) { board_ = board; }
  void takeScreenshot();
  void toggleRecording();
  bool recording() const { return recorder_ != nullptr && recorder_->recording(); }
  // Each presented frame goes into the recording.
  void framePresented(const runtime::Screen& screen);
  // The recorder's thread wakes the window with events of this type (0: none yet).
  uint32_t recorderEvent() const { return recorderEvent_; }
  // What the recorder's thread has to say, said here, where the title can change.
  void takeRecorderNotices();

 private:
  void startRecording(int fd, const std::string& path);

  SdlWindow& window_;
  const SdlPicture& picture_;
  std::string folder_;
  int recordFd_;
  std::string recordPath_;
  const runtime::ShownBoard* board_ = nullptr;
  // Made at the first recording.
  std::unique_ptr<GifRecorder> recorder_;
  uint32_t recorderEvent_ = 0;
};

}  // namespace devices
