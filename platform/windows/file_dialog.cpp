// The file dialog on Windows: the system's own open dialog, run on the caller's thread (the
// menu calls it off the thread that draws), which the dialog's own message loop serves.
#include "platform/file_dialog.h"

#include <windows.h>

// After windows.h, which it needs.
#include <commdlg.h>

#include <array>

#include "platform/windows/wide.h"

namespace platform {

namespace {

// Closes the open dialog of the thread it runs on.
BOOL CALLBACK closeWindow(HWND window, LPARAM) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

bool FileDialog::available() { return true; }

bool FileDialog::choose(const std::string& title, std::string& path) {
  std::array<wchar_t, 32768> chosen{};  // the longest path Windows takes
  const std::wstring caption = wide(title);
  // The patterns' usual names, and all files: a pattern is told by its content, not its name.
  static constexpr wchar_t Filter[] = L"*.rle; *.cells\0*.rle;*.cells\0*.*\0*.*\0";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = Filter;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrTitle = caption.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  running_ = static_cast<long>(GetCurrentThreadId());
  const bool picked = GetOpenFileNameW(&dialog) != 0;
  running_ = 0;
  if (!picked) return false;
  path = utf8(chosen.data());
  return !path.empty();
}

void FileDialog::cancel() {
  if (const long thread = running_; thread != 0)
    EnumThreadWindows(static_cast<DWORD>(thread), closeWindow, 0);
}

}  // namespace platform
