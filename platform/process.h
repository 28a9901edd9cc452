// The process as its system hands it over: the standard streams, the command line, the
// local time and the user's Pictures folder.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace platform {

// Call first thing in main, before anything opens a file. On POSIX a closed descriptor 0 to
// 2 gets /dev/null (so a line meant for stderr never lands in the display's socket or a
// screenshot) and SIGPIPE is ignored (a line on a pipe whose reader has gone just fails).
// On Windows, where a windowed program has no console, stdout and stderr go to the console
// of the program that started this one, if any, unless they already lead somewhere.
void prepareProcess();

// The command line in UTF-8, the program's name first.
std::vector<std::string> commandLine(int argc, char** argv);

// The local calendar time of a moment.
std::tm localTime(std::time_t moment);

// The user's Pictures folder, or empty when there is none.
std::string picturesFolder();

}  // namespace platform
