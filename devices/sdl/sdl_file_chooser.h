// The desktop's file dialog for the menu's "open a pattern", run on a thread of its own so
// the window keeps answering; the chosen path comes back through an event of the window.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/file_dialog.h"

namespace devices {

class SdlFileChooser {
 public:
  SdlFileChooser() = default;
  // A dialog still open is closed, and its thread waited for.
  ~SdlFileChooser();
  SdlFileChooser(const SdlFileChooser&) = delete;
  SdlFileChooser& operator=(const SdlFileChooser&) = delete;

  // True when the desktop has a dialog to show.
  static bool available() { return platform::FileDialog::available(); }
  // Shows the dialog unless one is open already.
  void open(const std::string& title);
  // The window's events of this type say the dialog closed (0: none opened yet).
  uint32_t doneEvent() const { return doneEvent_; }
  // After its event: true and the path when one was chosen.
  bool takeChosen(std::string& path);

 private:
  platform::FileDialog dialog_;
  std::thread thread_;
  uint32_t doneEvent_ = 0;
  std::mutex mutex_;
  bool showing_ = false;
  bool chosen_ = false;
  std::string path_;
};

}  // namespace devices
