// life_drop_file WINDOW-ID PATH: drops a file on an X window the way a file manager does,
// through the XDND protocol (enter, position, drop, then the file's URI handed over as the
// XdndSelection), so the test meets the program's drop handling as a user does.
// Exit status 0 when the window took the drop and said it was finished, 1 otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

Display* display = nullptr;
Window source = 0, target = 0;

Atom atom(const char* name) { return XInternAtom(display, name, False); }

void sendToTarget(const char* type, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = atom(type);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(source);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// file:// and the absolute path, every byte outside the unreserved set as %XX.
std::string fileUri(const char* path) {
  std::string uri = "file://";
  for (const unsigned char c : std::string(path)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::strchr("/-._~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "\r\n";
}

// Waits (5 s at most) for a client message of that type sent to the source window, and
// answers requests for the selection in the meantime.
bool await(const char* type, const std::string& uriList, XEvent& got) {
  const std::time_t deadline = std::time(nullptr) + 5;
  while (std::time(nullptr) <= deadline) {
    while (XPending(display) > 0) {
      XNextEvent(display, &got);
      if (got.type == ClientMessage && got.xclient.message_type == atom(type)) return true;
      if (got.type == SelectionRequest) {
        const XSelectionRequestEvent& request = got.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        if (request.target == atom("text/uri-list")) {
          XChangeProperty(display, request.requestor, request.property, request.target, 8,
                          PropModeReplace, reinterpret_cast<const unsigned char*>(uriList.data()),
                          static_cast<int>(uriList.size()));
          reply.xselection.property = request.property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
      }
    }
    struct timespec nap {
      0, 5'000'000
    };
    nanosleep(&nap, nullptr);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: life_drop_file WINDOW-ID PATH\n");
    return 2;
  }
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "life_drop_file: no display\n");
    return 1;
  }
  target = std::strtoul(argv[1], nullptr, 0);
  const std::string uriList = fileUri(argv[2]);

  // The protocol version the window speaks: XdndAware on it.
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(display, target, atom("XdndAware"), 0, 1, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && count == 1) {
    version = *reinterpret_cast<long*>(data);
  }
  if (data != nullptr) XFree(data);
  if (version < 3) {
    std::fprintf(stderr, "life_drop_file: the window takes no drops (XdndAware %ld)\n", version);
    return 1;
  }
  if (version > 5) version = 5;

  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);

  // The pointer over the middle of the window, in root coordinates.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, target, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, target, DefaultRootWindow(display), attributes.width / 2,
                        attributes.height / 2, &x, &y, &child);

  sendToTarget("XdndEnter", version << 24, static_cast<long>(atom("text/uri-list")), 0, 0);
  sendToTarget("XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
               static_cast<long>(atom("XdndActionCopy")));
  XEvent event{};
  if (!await("XdndStatus", uriList, event)) {
    std::fprintf(stderr, "life_drop_file: no XdndStatus from the window\n");
    return 1;
  }
  if ((event.xclient.data.l[1] & 1) == 0) {
    std::fprintf(stderr, "life_drop_file: the window refused the drop\n");
    sendToTarget("XdndLeave", 0, 0, 0, 0);
    return 1;
  }
  sendToTarget("XdndDrop", 0, CurrentTime, 0, 0);
  if (!await("XdndFinished", uriList, event)) {
    std::fprintf(stderr, "life_drop_file: no XdndFinished from the window\n");
    return 1;
  }
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  return 0;
}
