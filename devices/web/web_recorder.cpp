// The page's recordings: the file lives in the program's memory file system until the page
// has taken it, then only its name is kept, so that the next one takes the next number.
#include "devices/web/web_recorder.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* Folder = "/recordings";

}  // namespace

// clang-format off
EM_JS(void, lifePageMakeFolder, (const char* path), {
  try { FS.mkdir(UTF8ToString(path)); } catch (e) {}
});
// kind: 0 started, 1 saved, 2 failed; the file (when saved, or failed with frames kept) is
// the page's to download and empty.
EM_JS(void, lifePageRecorded, (int kind, const char* path, const char* line, int length, int kept), {
  const page = Module.lifePage;
  const name = UTF8ToString(path);
  let bytes = null;
  if (kind === 1 || kept) {
    try {
      bytes = FS.readFile(name);
      FS.truncate(name, 0);
    } catch (e) {}
  }
  page.recorded(["started", "saved", "failed"][kind], name.slice(name.lastIndexOf("/") + 1), UTF8ToString(line, length), bytes);
});
// clang-format on

namespace devices {

namespace {

void tell(int kind, const GifRecording& recording, const std::string& line) {
  lifePageRecorded(kind, recording.path().c_str(), line.data(), static_cast<int>(line.size()),
                   kind == 2 && recording.kept() ? 1 : 0);
}

}  // namespace

void WebRecorder::toggle(const runtime::Screen& screen, const std::array<runtime::Rgb, 16>& palette,
                         int64_t nowMicros) {
  if (recording_ != nullptr && recording_->active()) {
    stop(nowMicros);
    return;
  }
  if (recording_ == nullptr) {
    recording_ = std::make_unique<GifRecording>();
    recording_->setLimit(LimitBytes);
    lifePageMakeFolder(Folder);
  }
  std::string line;
  if (!recording_->begin(Folder, -1, std::string(), palette, nowMicros, line)) {
    tell(2, *recording_, line);
    return;
  }
  tell(0, *recording_, line);
  take(screen, runtime::DirtyRect{0, 0, screen.width(), screen.height()}, nowMicros);
}

void WebRecorder::take(const runtime::Screen& screen, runtime::DirtyRect rect, int64_t nowMicros) {
  rect.x0 = std::clamp(rect.x0, 0, screen.width());
  rect.x1 = std::clamp(rect.x1, rect.x0, screen.width());
  rect.y0 = std::clamp(rect.y0, 0, screen.height());
  rect.y1 = std::clamp(rect.y1, rect.y0, screen.height());
  const uint8_t* first =
      screen.pixels() + static_cast<ptrdiff_t>(rect.y0) * screen.width() + rect.x0;
  std::string line;
  if (!recording_->take(screen.width(), screen.height(), rect, first, screen.width(), nowMicros,
                        line))
    tell(2, *recording_, line);
}

void WebRecorder::stop(int64_t nowMicros) {
  if (recording_ == nullptr || !recording_->active()) return;
  std::string line;
  const bool saved = recording_->end(nowMicros, line);
  tell(saved ? 1 : 2, *recording_, line);
}

}  // namespace devices
