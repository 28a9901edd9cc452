// Shared-memory image requests through the X functions looked up once (x11_library.h).
#include "devices/sdl/linux/x11_shm_image.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <memory>

#include "devices/sdl/linux/x11_clip_bands.h"

namespace devices {

struct X11ShmImage::Image {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool clipped = false;  // the GC holds the last pieces as its clip
  std::array<XRectangle, MaxPieces> clip{};
  std::array<SDL_Rect, MaxPieces>
      split{};  // the banded pieces from the front, the rest from the back
};

namespace {

bool attachRefused = false;

int onAttachError(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

// The memory is ours, not the X library's: the image is destroyed without it.
void destroyImage(XImage* image, XShmSegmentInfo& segment) {
  if (segment.shmaddr != nullptr) shmdt(segment.shmaddr);
  segment.shmaddr = nullptr;
  image->data = nullptr;
  XDestroyImage(image);
}

}  // namespace

X11ShmImage::~X11ShmImage() { close(); }

bool X11ShmImage::open(SDL_Window* window, int width, int height, std::string& error) {
  close();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    error = "not an X11 window";
    return false;
  }
  if (!x_.hasSharedMemory()) {
    error = "the X libraries are not loaded";
    return false;
  }
  Display* display = info.info.x11.display;
  const Window id = info.info.x11.window;
  XWindowAttributes attributes{};
  if (!x_.shmQueryExtension(display) || x_.windowAttributes(display, id, &attributes) == 0) {
    error = "the X server has no shared-memory images";
    return false;
  }
  // A 32-bit visual would take the unused byte for alpha under a compositor.
  if (attributes.depth != 24) {
    error = "the window's visual has depth " + std::to_string(attributes.depth);
    return false;
  }
  // The image keeps a pointer to its segment's description: both live in one place.
  auto made = std::make_unique<Image>();
  made->display = display;
  made->window = id;
  XShmSegmentInfo& segment = made->segment;
  made->image = x_.shmCreateImage(
      display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
      &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XImage* image = made->image;
  if (image == nullptr) {
    error = "no shared-memory image of that size";
    return false;
  }
  constexpr int NativeOrder = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  if (image->bits_per_pixel != 32 || image->byte_order != NativeOrder) {
    destroyImage(image, segment);
    error = "the server's pixels are not 32-bit words in this machine's order";
    return false;
  }
  segment.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height),
             IPC_CREAT | 0600);
  if (segment.shmid >= 0) {
    void* memory = shmat(segment.shmid, nullptr, 0);
    segment.shmaddr = memory == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(memory);
  }
  if (segment.shmaddr == nullptr) {
    if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
    destroyImage(image, segment);
    error = "no shared memory for the picture";
    return false;
  }
  segment.readOnly = False;
  image->data = segment.shmaddr;
  // A server that cannot reach this memory (a display on another machine) refuses the
  // attach with an error that comes back only after the round trip.
  x_.sync(display, False);
  attachRefused = false;
  const XErrorHandler previous = x_.setErrorHandler(onAttachError);
  const Bool attached = x_.shmAttach(display, &segment);
  x_.sync(display, False);
  x_.setErrorHandler(previous);
  // Marked for removal now, so it goes when both sides let go, however the program ends.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (attached == 0 || attachRefused) {
    destroyImage(image, segment);
    error = "the X server cannot share memory with this program";
    return false;
  }
  made->gc = x_.createGC(display, id, 0, nullptr);
  image_ = made.release();
  const Visual& visual = *attributes.visual;
  format_ = SDL_AllocFormat(SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(visual.red_mask),
                                                       static_cast<Uint32>(visual.green_mask),
                                                       static_cast<Uint32>(visual.blue_mask), 0));
  if (format_ == nullptr || format_->BytesPerPixel != 4 || image_->gc == nullptr) {
    close();
    error = "the window's pixel format is not one of SDL's";
    return false;
  }
  return true;
}

void X11ShmImage::close() {
  if (image_ != nullptr) {
    // The server keeps its own mapping until it reads the detach, after every put before it.
    x_.shmDetach(image_->display, &image_->segment);
    if (image_->gc != nullptr) x_.freeGC(image_->display, image_->gc);
    x_.flush(image_->display);
    destroyImage(image_->image, image_->segment);
    delete image_;
    image_ = nullptr;
  }
  if (format_ != nullptr) SDL_FreeFormat(format_);
  format_ = nullptr;
}

uint32_t* X11ShmImage::pixels() const { return reinterpret_cast<uint32_t*>(image_->image->data); }

int X11ShmImage::pitch() const { return image_->image->bytes_per_line / 4; }

int X11ShmImage::width() const { return image_->image->width; }

int X11ShmImage::height() const { return image_->image->height; }

void X11ShmImage::put(const SDL_Rect* rects, int count) {
  Image& s = *image_;
  if (count <= 0) return;
  if (count > 1 && count <= MaxPieces) {
    // The pieces in at most two requests, each the union of its part clipped to it: the
    // banded ones, which the server takes as they stand, and the few others, which it has
    // to sort. One request of them all, unsorted, cost the server a sort of every piece.
    const ClipBands bands = splitIntoBands(rects, count, s.split.data(), MaxPieces);
    putClipped(s.split.data(), bands.banded, YXBanded, bands.bandedBox);
    putClipped(s.split.data() + MaxPieces - bands.rest, bands.rest, Unsorted, bands.restBox);
  } else {
    if (s.clipped) x_.setClipMask(s.display, s.gc, None);
    s.clipped = false;
    for (int i = 0; i < count; ++i) putPiece(rects[i]);
  }
  x_.flush(s.display);
}

void X11ShmImage::putClipped(const SDL_Rect* pieces, int count, int ordering, const SDL_Rect& box) {
  if (count <= 0) return;
  Image& s = *image_;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = pieces[i];
    s.clip[static_cast<size_t>(i)] =
        XRectangle{static_cast<short>(r.x), static_cast<short>(r.y),
                   static_cast<unsigned short>(r.w), static_cast<unsigned short>(r.h)};
  }
  x_.setClipRectangles(s.display, s.gc, 0, 0, s.clip.data(), count, ordering);
  s.clipped = true;
  putPiece(box);
}

void X11ShmImage::putPiece(const SDL_Rect& r) {
  Image& s = *image_;
  x_.shmPutImage(s.display, s.window, s.gc, s.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), False);
}

}  // namespace devices
