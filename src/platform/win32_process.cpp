// The Windows process and desktop: where the program lies, paths as the shell means them, and
// the desktop's "open" of the launch script.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/common.h"
#include "platform/text.h"
#include "platform/win32_reason.h"

namespace loadout::platform {

std::string AbsolutePath(const std::string& path) {
  std::string absolute = path;
  char buffer[MAX_PATH * 4];
  const DWORD n = path.empty() ? 0 : GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  if (n > 0 && n < sizeof buffer) absolute.assign(buffer, n);
  // "C:\" keeps its separator: without it, it would name the drive's working folder.
  while (absolute.size() > 3 && (absolute.back() == '\\' || absolute.back() == '/')) {
    absolute.pop_back();
  }
  return absolute;
}

bool ProcessAlive(unsigned long id) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

unsigned long ProcessId() {
  return GetCurrentProcessId();
}

bool IsWindows() {
  return true;
}

std::string ExecutablePath() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

Result OpenScript(const std::string& path, void* owner) {
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteA(
      static_cast<HWND>(owner), "open", path.c_str(), nullptr, nullptr, SW_SHOWMINIMIZED));
  if (code > 32) return Result::Ok();
  return Result::Fail(Reason(static_cast<DWORD>(code)));
}

}  // namespace loadout::platform
