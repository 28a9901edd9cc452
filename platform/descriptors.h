// Files held open by number, for writers that add to a file bit by bit and mend its end
// (the GIF recording); every file is binary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// As createNewFile, as a descriptor: -1 with the errno value in `error`.
int createNewDescriptor(const std::string& path, int& error);

// Writes all of the bytes at the file's position; false with errno set when they did not
// all go.
bool writeAll(int fd, const void* bytes, size_t length);

// Writes the bytes at `offset`, leaving the file's position where it was.
bool writeAt(int fd, const void* bytes, size_t length, int64_t offset);

int64_t position(int fd);
bool truncateTo(int fd, int64_t length);
bool closeDescriptor(int fd);

// True when the open file has lost its last name (its folder was deleted, say), so that
// what is written into it reaches nobody. Windows removes no open file of ours.
bool nameless(int fd);

}  // namespace platform
