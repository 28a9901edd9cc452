// Reading a file the user named or dropped: only a regular file, and never a wait on a
// pipe or a device. Each system has its own implementation (app/posix/ here).
#pragma once

#include <string>

#include "i18n/translate.h"

namespace app {

// Why a FIFO, a device or a folder is not read, in each system's implementation alike
// (marked here, translated where it is said: _(NotARegularFile)).
inline constexpr const char* NotARegularFile = N_("not a regular file");

// Reads the regular file at `path` into `bytes`, at most `limit` + 1 bytes of it, so that a
// caller sees a file larger than `limit` without reading it all. False with `whyNot`, one
// short phrase ("not a regular file", "No such file or directory"), when it cannot be read;
// a FIFO, a device or a folder is refused at once, unopened where the system allows.
bool readRegularFile(const std::string& path, size_t limit, std::string& bytes,
                     std::string& whyNot);

}  // namespace app
