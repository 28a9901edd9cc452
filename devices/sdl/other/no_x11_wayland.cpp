// Off X11 and Wayland (Windows) SDL's own window needs none of the mending done there: no
// X errors to survive, a title set in UTF-8 by SDL itself, a screensaver SDL lets go, no
// compositor to lose and no library talking on stderr.
#include "devices/sdl/quiet_stderr.h"
#include "devices/sdl/wayland_guard.h"
#include "devices/sdl/wayland_shm_buffers.h"
#include "devices/sdl/x11_guard.h"
#include "devices/sdl/x11_shm_image.h"
#include "devices/sdl/x11_window.h"

namespace devices {

void guardX11Errors() {}
void setX11Utf8Title(SDL_Window*, const char*) {}
void releaseX11ScreenSaver(SDL_Window*) {}
bool waylandConnectionLost(SDL_Window*) { return false; }

QuietStderr::QuietStderr() : saved_(-1) {}
QuietStderr::~QuietStderr() = default;

// Never opens, so the window canvas takes SDL's window surface.
struct X11ShmImage::Library {};
struct X11ShmImage::Image {};
X11ShmImage::X11ShmImage() = default;
X11ShmImage::~X11ShmImage() = default;
bool X11ShmImage::open(SDL_Window*, int, int, std::string& error) {
  error = "no X11 here";
  return false;
}
void X11ShmImage::close() {}
uint32_t* X11ShmImage::pixels() const { return nullptr; }
int X11ShmImage::pitch() const { return 0; }
int X11ShmImage::width() const { return 0; }
int X11ShmImage::height() const { return 0; }
void X11ShmImage::put(const SDL_Rect*, int) {}

// Never opens either, for the same reason.
struct WaylandShmBuffers::Library {};
WaylandShmBuffers::WaylandShmBuffers() = default;
WaylandShmBuffers::~WaylandShmBuffers() = default;
bool WaylandShmBuffers::open(SDL_Window*, int, int, int, std::string& error) {
  error = "no Wayland here";
  return false;
}
void WaylandShmBuffers::close() {}
uint32_t* WaylandShmBuffers::begin() { return nullptr; }
void WaylandShmBuffers::end(const SDL_Rect*, int, bool) {}

}  // namespace devices
