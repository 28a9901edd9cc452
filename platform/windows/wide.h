// UTF-8 inside the program, UTF-16 at Windows's own calls, and Windows's error codes
// told in the C library's words.
#pragma once

#include <string>

namespace platform {

std::wstring wide(const std::string& utf8);
std::string utf8(const wchar_t* text);

// The errno value nearest a Windows error code (GetLastError), for the C library's words.
int errnoOf(unsigned long code);

}  // namespace platform
