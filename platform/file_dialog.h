// The desktop's own dialog for choosing a file to open, where the system has one that the
// program can start without a toolkit of its own.
#pragma once

#include <atomic>
#include <string>

namespace platform {

class FileDialog {
 public:
  // True when a dialog can be shown here.
  static bool available();
  // Shows the dialog and waits until it closes (call it off the thread that draws); true and
  // the chosen path, false when nothing was chosen or no dialog could be shown.
  bool choose(const std::string& title, std::string& path);
  // Closes a dialog still open, from another thread; choose then returns false.
  void cancel();

 private:
  std::atomic<long> running_{0};  // the dialog's process while it runs, 0: none
};

}  // namespace platform
