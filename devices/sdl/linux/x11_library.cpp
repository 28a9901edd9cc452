// Looking the X functions up once, in the libraries already in the process.
#include "devices/sdl/linux/x11_library.h"

#include <dlfcn.h>

namespace devices {

namespace {

// Takes handles on X libraries already in the process and fills the function pointers from them;
// callers then test those pointers to learn what they may use. RTLD_NOLOAD makes dlopen return
// null instead of loading, so an object built before a library is there finds nothing in it and
// does not look again.
void* alreadyLoaded(const char* name) { return dlopen(name, RTLD_LAZY | RTLD_NOLOAD); }

template <typename Function>
void find(void* library, const char* name, Function& function) {
  // A missing library leaves the pointer at its null default and a missing symbol sets it to null,
  // so callers need one test for both.
  if (library != nullptr) function = reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

X11Library::X11Library()
    : x11_(alreadyLoaded("libX11.so.6")),
      xext_(alreadyLoaded("libXext.so.6")),
      xss_(alreadyLoaded("libXss.so.1")) {
  find(x11_, "XFlush", flush);
  find(x11_, "XSync", sync);
  find(x11_, "XInternAtom", internAtom);
  find(x11_, "XChangeProperty", changeProperty);
  find(x11_, "XSetErrorHandler", setErrorHandler);
  find(x11_, "XSetIOErrorHandler", setIoErrorHandler);
  find(x11_, "XDefaultRootWindow", defaultRootWindow);
  find(x11_, "XMoveResizeWindow", moveResizeWindow);
  find(x11_, "XRaiseWindow", raiseWindow);
  find(x11_, "XGetWindowAttributes", windowAttributes);
  find(x11_, "XCreateGC", createGC);
  find(x11_, "XFreeGC", freeGC);
  find(x11_, "XSetClipRectangles", setClipRectangles);
  find(x11_, "XSetClipMask", setClipMask);
  find(xext_, "XShmQueryExtension", shmQueryExtension);
  find(xext_, "XShmCreateImage", shmCreateImage);
  find(xext_, "XShmAttach", shmAttach);
  find(xext_, "XShmDetach", shmDetach);
  find(xext_, "XShmPutImage", shmPutImage);
  // Not part of the check below: X11System::releaseScreenSaver tests this pointer itself.
  find(xss_, "XScreenSaverSuspend", screenSaverSuspend);
  // flush doubles as the flag loaded() reads: if only internAtom is missing, flush is cleared and
  // hasSharedMemory() turns false too.
  if (flush == nullptr || sync == nullptr || internAtom == nullptr || changeProperty == nullptr ||
      setErrorHandler == nullptr || setIoErrorHandler == nullptr)
    flush = nullptr;
}

X11Library::~X11Library() {
  // Only references of our own: the libraries stay loaded as long as SDL holds them.
  if (xss_ != nullptr) dlclose(xss_);
  if (xext_ != nullptr) dlclose(xext_);
  if (x11_ != nullptr) dlclose(x11_);
}

// X11ShmImage::open asks this once, then calls the pointers untested: a function newly used there
// must be added here.
bool X11Library::hasSharedMemory() const {
  return loaded() && windowAttributes != nullptr && createGC != nullptr && freeGC != nullptr &&
         setClipRectangles != nullptr && setClipMask != nullptr && shmQueryExtension != nullptr &&
         shmCreateImage != nullptr && shmAttach != nullptr && shmDetach != nullptr &&
         shmPutImage != nullptr;
}

}  // namespace devices
