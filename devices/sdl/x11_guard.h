// What the window does about X errors: a request about a window that has just gone (a
// window manager racing unmap, map and resize) is no reason to end, and a server that went
// away ends the program with one line.
#pragma once

namespace devices {

// Installs the handlers in the X library that SDL loaded; does nothing when it loaded none.
void guardX11Errors();

}  // namespace devices
