// The file dialog on POSIX desktops: zenity (GNOME and most others) or kdialog (KDE),
// whichever is on PATH, started without a shell so no path or title is ever read as a
// command; the chosen path is the one line it writes.
#include "platform/file_dialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// The full path of an executable named `name` in PATH, or empty.
std::string onPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      std::string candidate = std::string(folder) + "/" + std::string(name);
      struct stat info {};
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

// The dialog's command line for this title, or empty when there is none.
std::vector<std::string> dialogCommand(const std::string& title) {
  if (std::string zenity = onPath("zenity"); !zenity.empty())
    return {zenity, "--file-selection", "--title", title};
  if (std::string kdialog = onPath("kdialog"); !kdialog.empty())
    return {kdialog, "--title", title, "--getopenfilename", "."};
  return {};
}

}  // namespace

bool FileDialog::available() { return !dialogCommand("").empty(); }

bool FileDialog::choose(const std::string& title, std::string& path) {
  const std::vector<std::string> command = dialogCommand(title);
  if (command.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::array<int, 2> pipeEnds{};
  if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  // The toolkit's warnings are the dialog's business, not lines of ours.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return false;
  }
  running_ = pid;
  std::string out;
  std::array<char, 4096> buffer{};
  while (true) {
    const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
    if (got > 0) {
      out.append(buffer.data(), static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  // Before it is reaped, so that cancel never signals a number another process has taken.
  running_ = 0;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  // One line: the path, its line end taken off.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  if (out.empty() || out.find('\n') != std::string::npos) return false;
  path = out;
  return true;
}

void FileDialog::cancel() {
  const long pid = running_;
  if (pid > 0) kill(static_cast<pid_t>(pid), SIGTERM);
}

}  // namespace platform
