// Requests on SDL's X connection through the X libraries SDL has already loaded, as the X
// error handlers are, so the program links no X library of its own.
#include "devices/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

namespace devices {

namespace {

// Makes a few X requests on SDL's own connection: a UTF-8 title, a place on the screen where no
// window manager runs, and the release of the screensaver. Each function first asks x11Display for
// the connection, which is null for a window that is not on X11, then looks up its X calls in
// libraries already loaded. If a library or a call is not found, the request is left out. Each
// library handle gained is closed again before returning.
Display* x11Display(SDL_Window* window, Window* id = nullptr) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  // Written only on success, so a caller must look at the returned display before using the id.
  if (id != nullptr) *id = info.info.x11.window;
  return info.info.x11.display;
}

}  // namespace

void setX11Utf8Title(SDL_Window* window, const char* utf8) {
  Window id = 0;
  Display* display = x11Display(window, &id);
  if (display == nullptr) return;
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return;
  auto internAtom =
      reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(library, "XInternAtom"));
  auto changeProperty =
      reinterpret_cast<int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int)>(
          dlsym(library, "XChangeProperty"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(library, "XFlush"));
  if (internAtom != nullptr && changeProperty != nullptr && flush != nullptr) {
    // The 8 says the property is made of single bytes, so the length is strlen's count of bytes,
    // not letters: "é" counts as 2. False lets the server create an atom it does not have yet.
    changeProperty(display, id, internAtom(display, "_NET_WM_NAME", False),
                   internAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                   reinterpret_cast<const unsigned char*>(utf8),
                   static_cast<int>(std::strlen(utf8)));
    // Xlib only queues the request; without the flush the title could wait until something else is
    // sent.
    flush(display);
  }
  dlclose(library);
}

bool placeX11WindowWithoutManager(SDL_Window* window, int x, int y, int width, int height) {
  Window id = 0;
  Display* display = x11Display(window, &id);
  // An empty area is refused here: X does not accept a window of zero width or height, and a
  // negative size would turn huge in the unsigned casts below.
  if (display == nullptr || width <= 0 || height <= 0) return false;
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return false;
  auto rootWindow = reinterpret_cast<Window (*)(Display*)>(dlsym(library, "XDefaultRootWindow"));
  auto attributes = reinterpret_cast<Status (*)(Display*, Window, XWindowAttributes*)>(
      dlsym(library, "XGetWindowAttributes"));
  auto moveResize = reinterpret_cast<int (*)(Display*, Window, int, int, unsigned, unsigned)>(
      dlsym(library, "XMoveResizeWindow"));
  auto raise = reinterpret_cast<int (*)(Display*, Window)>(dlsym(library, "XRaiseWindow"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(library, "XFlush"));
  bool placed = false;
  if (rootWindow != nullptr && attributes != nullptr && moveResize != nullptr && raise != nullptr &&
      flush != nullptr) {
    // A window manager is the one client that redirects the root window's children.
    XWindowAttributes root{};
    // The mask joins what all clients selected on the root window, so another program's redirect
    // shows up in it. If the attributes cannot be read, a manager is assumed and the window is
    // left alone.
    const bool managed = attributes(display, rootWindow(display), &root) == 0 ||
                         (root.all_event_masks & SubstructureRedirectMask) != 0;
    if (!managed) {
      moveResize(display, id, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
      // With no manager to stack windows, the window has to be brought above the others by its own
      // request.
      raise(display, id);
      flush(display);
      placed = true;
    }
  }
  dlclose(library);
  return placed;
}

void releaseX11ScreenSaver(SDL_Window* window) {
  Display* display = x11Display(window);
  if (display == nullptr) return;
  void* saver = dlopen("libXss.so.1", RTLD_LAZY | RTLD_NOLOAD);
  // Two libraries are needed, as the suspend call lives in the screensaver extension's and XFlush
  // in Xlib.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (saver != nullptr && x11 != nullptr) {
    auto suspend = reinterpret_cast<void (*)(Display*, Bool)>(dlsym(saver, "XScreenSaverSuspend"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
    // The server keeps a count per connection, and a connection that holds nothing is
    // left alone: this never lets go of more than SDL took.
    if (suspend != nullptr && flush != nullptr) {
      suspend(display, False);
      flush(display);
    }
  }
  // Either one may be missing while the other was found, so each handle is tested by itself.
  if (saver != nullptr) dlclose(saver);
  if (x11 != nullptr) dlclose(x11);
}

}  // namespace devices
