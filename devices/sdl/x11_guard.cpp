// X error handlers, installed through the X library SDL has already loaded, so the
// program links no X library of its own and a Wayland session never loads one.
#include "devices/sdl/x11_guard.h"
#include "i18n/translate.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace devices {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);

ErrorHandler previousErrorHandler = nullptr;

// Requests name windows that the window manager may have unmapped, reparented or destroyed
// a moment before: Alt+Enter and resizes under a busy window manager bring such errors.
// They are about a picture that is gone anyway; the next expose paints the new one.
int onXError(Display* display, XErrorEvent* error) {
  switch (error->error_code) {
    case BadWindow:
    case BadDrawable:
    case BadMatch:  // focus given to a window that was unmapped in between
      return 0;
    default: break;
  }
  return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

// The server is gone (it died, or the session ended): nothing can be shown any more.
[[noreturn]] int onXIoError(Display*) {
  const char* line = _("life: the display went away (the X server closed the connection)\n");
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
  // No exit handlers: they would talk to the server that is gone.
  _exit(1);
}

}  // namespace

void guardX11Errors() {
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return;
  auto setError =
      reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(library, "XSetErrorHandler"));
  auto setIoError =
      reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(library, "XSetIOErrorHandler"));
  if (setError != nullptr) {
    const ErrorHandler previous = setError(onXError);
    if (previous != onXError) previousErrorHandler = previous;
  }
  if (setIoError != nullptr) setIoError(onXIoError);
  // The library stays loaded as long as SDL holds it; this handle adds one reference only.
  dlclose(library);
}

}  // namespace devices
