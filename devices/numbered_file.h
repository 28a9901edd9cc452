// New files named life-0001.EXT, life-0002.EXT, ... in a folder, taken with exclusive
// creates so that two programs in one folder never write the same file.
#pragma once

#include <string>

namespace devices {

// Creates the first free life-NNNN`extension` (".gif") in folder (empty: the current one)
// and returns its descriptor, open for writing, and its path; -1 and the reason when none
// can be made.
int createNumberedFile(const std::string& folder, const char* extension, std::string& path,
                       std::string& error);

}  // namespace devices
