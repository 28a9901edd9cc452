// Screenshots and recordings of the screen the window shows, in the colours it shows.
#include "devices/sdl/sdl_capture.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "devices/screenshot.h"
#include "devices/sdl/steady_clock.h"
#include "i18n/translate.h"

namespace devices {

namespace {

constexpr int64_t SavedTitleMicros = 3'000'000;
constexpr int64_t FailedTitleMicros = 4'000'000;

}  // namespace

SdlCapture::SdlCapture(SdlWindow& window, const SdlPicture& picture, std::string folder,
                       int recordFd, std::string recordPath)
    : window_(window),
      picture_(picture),
      folder_(std::move(folder)),
      recordFd_(recordFd),
      recordPath_(std::move(recordPath)) {
  const Uint32 type = SDL_RegisterEvents(1);
  if (type != static_cast<Uint32>(-1)) recorderEvent_ = type;
}

SdlCapture::~SdlCapture() {
  if (recorder_ == nullptr) return;
  // The last frame lasts until now; the file is finished before the program ends.
  recorder_->stop(steadyMicros());
  recorder_->waitUntilWritten();
  takeRecorderNotices();
}

void SdlCapture::takeScreenshot() {
  const runtime::Screen* shown = picture_.shown();
  if (shown == nullptr) return;
  std::string path, error;
  // On the board the board goes beside the picture as text.
  const std::string text = board_ != nullptr ? board_->text() : std::string();
  if (!saveScreenshot(*shown, picture_.palette(), folder_, board_ != nullptr ? &text : nullptr,
                      path, error)) {
    std::fprintf(stderr, "%s\n", i18n::programLine(error).c_str());
    return;
  }
  // Where it went: on stdout, and for a moment in the title bar.
  std::printf("%s\n", i18n::format(_("life: screenshot saved as %s"), path.c_str()).c_str());
  std::fflush(stdout);
  window_.showNotice(i18n::format(_("saved %s"), path.c_str()), SavedTitleMicros);
}

void SdlCapture::framePresented(const runtime::Screen& screen) {
  if (recordFd_ >= 0) {
    startRecording(recordFd_, recordPath_);
    recordFd_ = -1;
  } else if (recorder_ != nullptr) {
    recorder_->addFrame(screen, steadyMicros());
  }
}

void SdlCapture::startRecording(int fd, const std::string& path) {
  if (recorder_ == nullptr) {
    recorder_ = std::make_unique<GifRecorder>([type = recorderEvent_] {
      if (type == 0) return;
      SDL_Event event{};
      event.type = type;
      SDL_PushEvent(&event);
    });
  }
  if (!recorder_->start(*picture_.shown(), picture_.palette(), steadyMicros(), folder_, fd, path)) {
    std::fprintf(stderr, "%s\n", _("life: the last recording is still being written"));
    return;
  }
  window_.markRecording(true);
}

void SdlCapture::toggleRecording() {
  if (picture_.shown() == nullptr) return;
  if (recorder_ != nullptr && recorder_->recording()) {
    recorder_->stop(steadyMicros());
    window_.markRecording(false);
    return;
  }
  startRecording(-1, std::string());
}

void SdlCapture::takeRecorderNotices() {
  if (recorder_ == nullptr) return;
  for (GifRecorder::Notice notice; recorder_->nextNotice(notice);) {
    if (notice.kind == GifRecorder::Notice::Kind::Failed) {
      std::fprintf(stderr, "%s\n", i18n::programLine(notice.line).c_str());
      window_.markRecording(false);
      window_.showNotice(notice.line, FailedTitleMicros);
      continue;
    }
    // Where it goes and where it went, on stdout as a screenshot is said.
    std::printf("%s\n", i18n::programLine(notice.line).c_str());
    std::fflush(stdout);
    if (notice.kind == GifRecorder::Notice::Kind::Saved) {
      window_.markRecording(false);
      window_.showNotice(i18n::format(_("saved %s"), notice.path.c_str()), SavedTitleMicros);
    }
  }
}

}  // namespace devices
