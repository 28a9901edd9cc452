// Tells a compositor that went away from a user who closed the window: SDL reports both
// as a request to quit.
#pragma once

struct SDL_Window;

namespace devices {

// True when the window is on Wayland and its connection to the compositor has broken.
bool waylandConnectionLost(SDL_Window* window);

}  // namespace devices
