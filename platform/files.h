// Files by their UTF-8 names on every system, always in binary: a PNG or an RLE file is
// the same bytes everywhere.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The name in the folder, joined with the system's own separator, as its users see paths.
std::string inFolder(const std::string& folder, const std::string& name);

// As std::fopen with "rb" or "wb"; null with errno set when it cannot be opened.
std::FILE* openFile(const std::string& path, const char* mode);

// A new file for writing, created only if no file of that name exists, so that two
// programs never write the same one, and written through what the create gave (opening the
// name again could follow whatever was put there in between). Null when it cannot be made,
// with the reason as an errno value in `error`: EEXIST when the name is taken.
std::FILE* createNewFile(const std::string& path, int& error);

// True when something (a file, a folder, a link, even a dangling one) has this name, or
// when the name cannot be looked at: a name that may be taken is treated as taken.
bool nameTaken(const std::string& path);

// A file for writing from its start, made or emptied (the user named it), as a descriptor
// for a writer that takes one; -1 with the errno value in `error` when it cannot be.
int replaceFile(const std::string& path, int& error);

// Removes a file; false when it could not.
bool removeFile(const std::string& path);

// The path made absolute and plain (no "." or ".." parts); the path as given when it
// cannot be resolved.
std::string absolutePath(const std::string& path);

bool isFolder(const std::string& path);

// 0 when path is an existing folder this user may create files in; otherwise the reason as
// an errno value (ENOTDIR when it names something other than a folder).
int writableFolderError(const std::string& path);

}  // namespace platform
