// What SDL 2.26 leaves undone or does slowly on X11: errors about windows already gone, the
// lost server, the UTF-8 title, the screensaver it never lets go, and the picture sent
// without waiting for the server.
#include "devices/sdl/linux/x11_system.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "devices/sdl/linux/x11_image_presenter.h"
#include "i18n/translate.h"

namespace devices {

namespace {

// The handler found first: the X library's own, which prints the error and ends the process
// with status 1 (or SDL's, where the handler was not installed before SDL started).
XErrorHandler firstHandler = nullptr;
// SDL's, which restores the display mode and then calls the one it found at its start: this
// one, when it was installed before SDL started.
XErrorHandler sdlHandler = nullptr;
bool passingOn = false;

// Requests name windows that the window manager may have unmapped, reparented or destroyed
// a moment before: Alt+Enter and resizes under a busy window manager bring such errors, and
// so does SDL 2.26's wake-up for its event wait, sent on a connection of its own, when it
// reaches the server after the window was destroyed at the end. They are about a picture
// that is gone anyway; the next expose paints the new one.
int onXError(Display* display, XErrorEvent* error) {
  switch (error->error_code) {
    case BadWindow:
    case BadDrawable:
    case BadMatch:  // focus given to a window that was unmapped in between
      return 0;
    default: break;
  }
  if (sdlHandler == nullptr || passingOn)
    return firstHandler != nullptr ? firstHandler(display, error) : 0;
  passingOn = true;
  const int result = sdlHandler(display, error);
  passingOn = false;
  return result;
}

// The server is gone (it died, or the session ended): nothing can be shown any more.
[[noreturn]] int onXIoError(Display*) {
  const char* line = _("life: the display went away (the X server closed the connection)\n");
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
  // No exit handlers: they would talk to the server that is gone.
  _exit(1);
}

}  // namespace

// SDL 2.26 puts back the handler it found at its start just before it closes its connections
// at the end, where a late error about the window just destroyed (its own wake-up) would meet
// the X library's handler and end a clean quit with status 1: it must find this one.
void X11System::guardFromTheStart() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') return;
  // Loaded as SDL loads it, and kept: SDL's X11 driver takes this same library.
  void* library = dlopen("libX11.so.6", RTLD_LAZY);
  if (library == nullptr) return;
  auto setErrorHandler =
      reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(library, "XSetErrorHandler"));
  if (setErrorHandler == nullptr) return;
  const XErrorHandler previous = setErrorHandler(onXError);
  if (previous != onXError) firstHandler = previous;
}

X11System::X11System(Display* display, Window window) : display_(display), window_(window) {
  if (!x_.loaded()) return;
  const XErrorHandler previous = x_.setErrorHandler(onXError);
  if (previous != onXError) {
    if (firstHandler == nullptr) {
      firstHandler = previous;
    } else {
      sdlHandler = previous;
    }
  }
  x_.setIoErrorHandler(onXIoError);
}

// SDL 2.26 converts the title through the C library's locale, and in the plain C locale a
// title with ł or a dash is not set: _NET_WM_NAME, which window managers show, is set here.
void X11System::setTitle(const char* utf8) {
  if (!x_.loaded()) return;
  x_.changeProperty(display_, window_, x_.internAtom(display_, "_NET_WM_NAME", False),
                    x_.internAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8),
                    static_cast<int>(std::strlen(utf8)));
  x_.flush(display_);
}

// SDL 2.26: without a screensaver service on the session bus SDL holds the X screensaver
// off with the screen-saver extension, and then never lets it go. The server keeps a count
// per connection, and a connection that holds nothing is left alone: this never lets go of
// more than SDL took.
void X11System::releaseScreenSaver() {
  if (!x_.loaded() || x_.screenSaverSuspend == nullptr) return;
  x_.screenSaverSuspend(display_, False);
  x_.flush(display_);
}

// SDL 2.26 asks the window manager for full screen and, with none running (a bare X session,
// a kiosk), lays the picture out for the whole screen while the window keeps its size and
// place. A window manager is the one client that redirects the root window's children.
bool X11System::placeWithoutManager(int x, int y, int width, int height) {
  if (!x_.loaded() || !x_.canPlace() || width <= 0 || height <= 0) return false;
  XWindowAttributes root{};
  const bool managed = x_.windowAttributes(display_, x_.defaultRootWindow(display_), &root) == 0 ||
                       (root.all_event_masks & SubstructureRedirectMask) != 0;
  if (managed) return false;
  x_.moveResizeWindow(display_, window_, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
  x_.raiseWindow(display_, window_);
  x_.flush(display_);
  return true;
}

std::unique_ptr<Presenter> X11System::fastestPresenter(SDL_Window* window) {
  return X11ImagePresenter::open(window, x_);
}

}  // namespace devices
