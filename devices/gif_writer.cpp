// The GIF encoder over giflib. giflib hands its output to our function, which keeps it in
// memory until a frame is complete; the frame then goes to the file in one write, so the
// file only ever ends between frames or inside the one being written.
#include "devices/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "i18n/translate.h"
#include "platform/descriptors.h"

namespace devices {

namespace {

constexpr uint8_t GifTrailer = 0x3B;
// No palette index: a pixel no frame has painted yet.
constexpr uint8_t NothingShown = 0xFF;

}  // namespace

GifWriter::GifWriter()
    : canvas_(static_cast<size_t>(GifWidth) * GifHeight), line_(static_cast<size_t>(GifWidth)) {
  // A whole frame of 16 colours encodes into well under this; more only grows it.
  pending_.reserve(512 * 1024);
}

GifWriter::~GifWriter() {
  if (gif_ != nullptr) {
    int code = 0;
    EGifCloseFile(gif_, &code);
  }
  if (fd_ >= 0) platform::closeDescriptor(fd_);
}

int GifWriter::output(GifFileType* gif, const uint8_t* bytes, int length) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  self->pending_.insert(self->pending_.end(), bytes, bytes + length);
  return length;
}

bool GifWriter::flush(std::string& error) {
  if (!platform::writeAll(fd_, pending_.data(), pending_.size())) {
    fail(errno, error);
    return false;
  }
  pending_.clear();
  // Writes into a file whose folder was deleted still succeed, into nothing anyone can find.
  if (platform::nameless(fd_)) {
    removed_ = true;
    fail(ENOENT, error);
    return false;
  }
  whole_ = platform::position(fd_);
  return true;
}

void GifWriter::fail(int code, std::string& error) {
  error = removed_ ? _("the file was removed") : i18n::systemReason(code);
  pending_.clear();
  if (gif_ != nullptr) {
    // Whatever giflib still writes on closing is dropped: the trailer is ours to put back.
    gif_->UserData = nullptr;
    int ignored = 0;
    EGifCloseFile(gif_, &ignored);
    gif_ = nullptr;
  }
  // Cut the frame that did not fit and end the file after the last whole one; a header
  // alone is no picture worth keeping.
  kept_ = false;
  if (!removed_ && frames_ > 0 && platform::truncateTo(fd_, whole_)) {
    const uint8_t trailer = GifTrailer;
    kept_ = platform::writeAt(fd_, &trailer, 1, whole_);
  }
  if (!kept_ && !removed_) (void)platform::truncateTo(fd_, 0);
  platform::closeDescriptor(fd_);
  fd_ = -1;
}

bool GifWriter::begin(int fd, const std::array<runtime::Rgb, 16>& palette, std::string& error) {
  fd_ = fd;
  frames_ = 0;
  whole_ = 0;
  kept_ = removed_ = full_ = false;
  pending_.clear();
  // Before the first frame a viewer shows nothing (browsers: the page behind), not the
  // background colour: no pixel of the first frame is the same as this, so it goes whole.
  std::fill(canvas_.begin(), canvas_.end(), NothingShown);
  int code = 0;
  gif_ = EGifOpen(
      this,
      [](GifFileType* gif, const GifByteType* bytes, int length) {
        return gif->UserData == nullptr ? length : output(gif, bytes, length);
      },
      &code);
  if (gif_ == nullptr) {
    fail(ENOMEM, error);
    return false;
  }
  std::array<GifColorType, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i)
    colours[i] = GifColorType{palette[i].r, palette[i].g, palette[i].b};
  ColorMapObject* map = GifMakeMapObject(16, colours.data());
  EGifSetGifVersion(gif_, true);
  bool ok = map != nullptr && EGifPutScreenDesc(gif_, GifWidth, GifHeight, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  // Loop for ever, as animations of Life are shown.
  static const uint8_t Netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const uint8_t Loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif_, sizeof Netscape, Netscape) == GIF_OK &&
       EGifPutExtensionBlock(gif_, sizeof Loop, Loop) == GIF_OK &&
       EGifPutExtensionTrailer(gif_) == GIF_OK;
  if (!ok) {
    fail(ENOMEM, error);
    return false;
  }
  return flush(error);
}

bool GifWriter::addFrame(const uint8_t* picture, int hundredths, std::string& error) {
  if (gif_ == nullptr) {
    error = _("the recording has ended");
    return false;
  }
  // The rectangle round the pixels that changed, and the colours they changed to.
  int x0 = GifWidth, y0 = GifHeight, x1 = 0, y1 = 0;
  unsigned used = 0;
  for (int y = 0; y < GifHeight; ++y) {
    const uint8_t* now = picture + static_cast<ptrdiff_t>(y) * GifWidth;
    const uint8_t* was = canvas_.data() + static_cast<ptrdiff_t>(y) * GifWidth;
    if (std::memcmp(now, was, GifWidth) == 0) continue;
    y0 = std::min(y0, y);
    y1 = y + 1;
    for (int x = 0; x < GifWidth; ++x) {
      if (now[x] == was[x]) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + 1);
      used |= 1u << (now[x] & 15);
    }
  }
  if (x1 <= x0) {
    // Nothing changed: one transparent pixel still holds the time.
    x0 = y0 = 0;
    x1 = y1 = 1;
  }
  // The transparent index is a colour none of the changed pixels has, so the palette stays
  // at 16; when all 16 are used the whole rectangle is stored.
  int transparent = NO_TRANSPARENT_COLOR;
  for (int c = 0; c < 16; ++c) {
    if ((used & (1u << c)) == 0) {
      transparent = c;
      break;
    }
  }
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = std::clamp(hundredths, 0, 65535);
  control.TransparentColor = transparent;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
                GIF_OK &&
            EGifPutImageDesc(gif_, x0, y0, x1 - x0, y1 - y0, false, nullptr) == GIF_OK;
  for (int y = y0; ok && y < y1; ++y) {
    const uint8_t* now = picture + static_cast<ptrdiff_t>(y) * GifWidth;
    uint8_t* was = canvas_.data() + static_cast<ptrdiff_t>(y) * GifWidth;
    for (int x = x0; x < x1; ++x) {
      const bool same = now[x] == was[x];
      line_[static_cast<size_t>(x - x0)] =
          same && transparent != NO_TRANSPARENT_COLOR ? static_cast<uint8_t>(transparent) : now[x];
    }
    ok = EGifPutLine(gif_, line_.data(), x1 - x0) == GIF_OK;
    std::memcpy(was + x0, now + x0, static_cast<size_t>(x1 - x0));
  }
  if (!ok) {
    fail(ENOMEM, error);
    return false;
  }
  // Room is kept for the trailer that ends the file.
  if (limit_ > 0 && whole_ + static_cast<int64_t>(pending_.size()) + 1 > limit_) {
    full_ = true;
    fail(EFBIG, error);
    return false;
  }
  if (!flush(error)) return false;
  ++frames_;
  return true;
}

bool GifWriter::finish(std::string& error) {
  if (gif_ == nullptr) {
    error = _("the recording has ended");
    return false;
  }
  pending_.push_back(GifTrailer);
  // giflib's own trailer is dropped (see fail): the file ends with ours.
  gif_->UserData = nullptr;
  int code = 0;
  EGifCloseFile(gif_, &code);
  gif_ = nullptr;
  if (!flush(error)) return false;
  kept_ = true;
  const bool closed = platform::closeDescriptor(fd_);
  fd_ = -1;
  if (!closed) {
    error = i18n::systemReason(errno);
    return false;
  }
  return true;
}

}  // namespace devices
