// What SDL 2.26 gets wrong for an X11 window, done on SDL's own X connection: the title in
// UTF-8 whatever the locale, the screensaver let go again after it was held off, and full
// screen where no window manager runs.
#pragma once

struct SDL_Window;

namespace devices {

// Sets _NET_WM_NAME, the title window managers show: SDL converts the title through the C
// library's locale first, and in the plain C locale a title with ł or a dash is not set.
// Does nothing off X11.
void setX11Utf8Title(SDL_Window* window, const char* utf8);

// Call after SDL_EnableScreenSaver: without a screensaver service on the session bus SDL
// holds the X screensaver off with the screen-saver extension, and then never lets it go.
// Does nothing off X11, or when nothing is held.
void releaseX11ScreenSaver(SDL_Window* window);

// SDL 2.26 asks the window manager for full screen and, with none running (a bare X session,
// a kiosk), lays the picture out for the whole screen while the window keeps its size and
// place. With no window manager this moves and sizes the window to `area` itself (the
// display's bounds, or the window's own place to go back to) and returns true; with one, or
// off X11, it does nothing and returns false.
bool placeX11WindowWithoutManager(SDL_Window* window, int x, int y, int width, int height);

}  // namespace devices
