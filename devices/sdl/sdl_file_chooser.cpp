// The dialog's thread: it only waits for the dialog and wakes the window when it closes.
#include "devices/sdl/sdl_file_chooser.h"

#include <SDL.h>

#include <utility>

namespace devices {

SdlFileChooser::~SdlFileChooser() {
  dialog_.cancel();
  if (thread_.joinable()) thread_.join();
}

void SdlFileChooser::open(const std::string& title) {
  if (doneEvent_ == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) return;
    doneEvent_ = type;
  }
  {
    const std::lock_guard lock(mutex_);
    // One dialog at a time.
    if (showing_) return;
    showing_ = true;
    chosen_ = false;
    path_.clear();
  }
  // The last dialog's thread has nothing left to do but end.
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this, title] {
    std::string path;
    const bool chosen = dialog_.choose(title, path);
    {
      const std::lock_guard lock(mutex_);
      chosen_ = chosen;
      path_ = std::move(path);
      showing_ = false;
    }
    SDL_Event event{};
    event.type = doneEvent_;
    SDL_PushEvent(&event);
  });
}

bool SdlFileChooser::takeChosen(std::string& path) {
  const std::lock_guard lock(mutex_);
  if (!chosen_) return false;
  chosen_ = false;
  path = std::move(path_);
  path_.clear();
  return true;
}

}  // namespace devices
