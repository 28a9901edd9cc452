// Where the message catalogues are: beside the program as it is installed, so one build
// finds them under /usr, /usr/local, ~/.local or in its own build tree alike.
#pragma once

#include <string>

namespace app {

// The folder holding LANG/LC_MESSAGES/life.mo, found from the running executable's own
// path (the build's LIFE_LOCALE_FROM_BINDIR beside it); the configured absolute folder
// when that path cannot be read.
std::string catalogueFolder();

}  // namespace app
