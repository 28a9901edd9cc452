// The X library functions the window needs, looked up once in the libraries SDL has already
// loaded (libX11, libXext, libXss), so the program links no X library of its own and a
// Wayland session never loads one.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace devices {

struct X11Library {
  X11Library();
  ~X11Library();
  X11Library(const X11Library&) = delete;
  X11Library& operator=(const X11Library&) = delete;

  // The core functions: false where SDL loaded no libX11.
  bool loaded() const { return flush != nullptr; }
  // What moving the window by hand takes.
  bool canPlace() const {
    return defaultRootWindow != nullptr && windowAttributes != nullptr &&
           moveResizeWindow != nullptr && raiseWindow != nullptr;
  }
  // The shared-memory extension's functions, for our own image.
  bool hasSharedMemory() const;

  int (*flush)(Display*) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  int (*changeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*,
                        int) = nullptr;
  XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
  XIOErrorHandler (*setIoErrorHandler)(XIOErrorHandler) = nullptr;
  Window (*defaultRootWindow)(Display*) = nullptr;
  int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
  int (*raiseWindow)(Display*, Window) = nullptr;
  Status (*windowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
  GC (*createGC)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
  int (*freeGC)(Display*, GC) = nullptr;
  int (*setClipRectangles)(Display*, GC, int, int, XRectangle*, int, int) = nullptr;
  int (*setClipMask)(Display*, GC, Pixmap) = nullptr;

  Bool (*shmQueryExtension)(Display*) = nullptr;
  XImage* (*shmCreateImage)(Display*, Visual*, unsigned, int, char*, XShmSegmentInfo*, unsigned,
                            unsigned) = nullptr;
  Bool (*shmAttach)(Display*, XShmSegmentInfo*) = nullptr;
  Bool (*shmDetach)(Display*, XShmSegmentInfo*) = nullptr;
  Bool (*shmPutImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned,
                      Bool) = nullptr;

  void (*screenSaverSuspend)(Display*, Bool) = nullptr;  // libXss, where SDL loaded it

 private:
  void* x11_ = nullptr;
  void* xext_ = nullptr;
  void* xss_ = nullptr;
};

}  // namespace devices
