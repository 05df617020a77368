// The Windows process and desktop: where the program lies, paths as the shell means them, and
// the desktop's "open" of the launch script.
#include "platform/win32_shared.h"

// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "platform/os_shared.h"
#include "platform/process.h"
#include "platform/text.h"

namespace loadout::platform {

std::string AbsolutePath(const std::string& path) {
  std::string absolute = path;
  wchar_t buffer[MAX_PATH * 4];
  const DWORD n =
      path.empty() ? 0 : GetFullPathNameW(Wide(path).c_str(), MAX_PATH * 4, buffer, nullptr);
  if (n > 0 && n < MAX_PATH * 4) absolute = Utf8(buffer, static_cast<int>(n));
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

void KeepFreedMemory() {
  // The Windows heap keeps freed blocks for reuse by itself.
}

bool IsWindows() {
  return true;
}

bool UnderWine() {
  // Wine's own ntdll tells its version; Windows' has no such call.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return Utf8(buffer.data(), static_cast<int>(n));
    buffer.resize(buffer.size() * 2);
  }
}

Result OpenScript(const std::string& path, void* owner) {
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(
      static_cast<HWND>(owner), L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOWMINIMIZED));
  if (code > 32) return Result::Ok();
  return Result::Fail(Reason(static_cast<DWORD>(code)));
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // The narrow argv holds the code page's bytes, with "?" for every character outside it.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  // Paths and names are printed as they are held, in UTF-8.
  SetConsoleOutputCP(CP_UTF8);
  return args;
}

}  // namespace loadout::platform
