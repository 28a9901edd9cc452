// The relay: one pipe for both streams, so their lines keep their order; the thread writes
// only whole UTF-8 sequences (a character's bytes may come in two writes) and ends when the
// pipe closes, at the program's exit.
#include "platform/windows/console_relay.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

struct Relay {
  HANDLE console = nullptr;
  HANDLE pipe = nullptr;  // the end the thread reads
  HANDLE thread = nullptr;
  bool out = false, err = false;
};

Relay relay;

// The bytes up to the last whole UTF-8 sequence.
size_t wholeSequences(const char* bytes, size_t size) {
  for (size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation: its lead is further back
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

void show(const char* bytes, size_t size) {
  wchar_t text[4096];
  const int length = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), text, 4096);
  DWORD written = 0;
  if (length <= 0 ||
      !WriteConsoleW(relay.console, text, static_cast<DWORD>(length), &written, nullptr))
    WriteFile(relay.console, bytes, static_cast<DWORD>(size), &written, nullptr);
}

DWORD WINAPI pass(void*) {
  char bytes[4096];
  size_t kept = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(relay.pipe, bytes + kept, static_cast<DWORD>(sizeof bytes - kept), &got,
                  nullptr) ||
        got == 0)
      break;
    const size_t size = kept + got;
    const size_t whole = wholeSequences(bytes, size);
    show(bytes, whole);
    kept = size - whole;
    std::memmove(bytes, bytes + whole, kept);
  }
  if (kept > 0) show(bytes, kept);
  return 0;
}

// At exit: the streams flushed and their pipe closed, then the thread given time to show
// the rest (a console that stopped answering holds the exit no longer than that).
void finish() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (relay.out) _close(_fileno(stdout));
  if (relay.err) _close(_fileno(stderr));
  WaitForSingleObject(relay.thread, 5000);
}

}  // namespace

void relayToConsole(void* console, bool out, bool err) {
  if (!out && !err) return;
  HANDLE pipe = nullptr, feed = nullptr;
  if (!CreatePipe(&pipe, &feed, nullptr, 0)) return;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(feed), _O_TEXT);
  if (fd < 0) {
    CloseHandle(pipe);
    CloseHandle(feed);
    return;
  }
  // A handle of the relay's own: the stream's, which may be the one given, is closed as the
  // stream is sent into the pipe.
  HANDLE own = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), static_cast<HANDLE>(console), GetCurrentProcess(), &own,
                       0, FALSE, DUPLICATE_SAME_ACCESS)) {
    _close(fd);
    CloseHandle(pipe);
    return;
  }
  relay = Relay{own, pipe, nullptr, out, err};
  relay.thread = CreateThread(nullptr, 0, pass, nullptr, 0, nullptr);
  if (relay.thread == nullptr) {
    _close(fd);
    CloseHandle(pipe);
    return;
  }
  if (out) std::fflush(stdout), _dup2(fd, _fileno(stdout));
  if (err) std::fflush(stderr), _dup2(fd, _fileno(stderr));
  _close(fd);
  std::atexit(finish);
}

}  // namespace platform
