#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/attributes.h"

#include "platform/files.h"
#include "platform/os_files.h"

#ifndef SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
#define SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE 0x2
#endif

namespace loadout::test {

namespace {
bool Add(const std::filesystem::path& path, DWORD attribute) {
  const DWORD old = GetFileAttributesA(path.string().c_str());
  return old != INVALID_FILE_ATTRIBUTES &&
         SetFileAttributesA(path.string().c_str(), old | attribute) != 0;
}
}  // namespace

bool SetHiddenAttribute(const std::filesystem::path& path) {
  return Add(path, FILE_ATTRIBUTE_HIDDEN);
}
bool SetSystemAttribute(const std::filesystem::path& path) {
  return Add(path, FILE_ATTRIBUTE_SYSTEM);
}

namespace {

// Under Wine, Windows calls neither make a link (CreateSymbolicLinkW reports success and makes
// nothing) nor remove one to a file (deleting it deletes what it leads to); the Unix programs do,
// and Wine can start them. The path as Wine maps it to Unix; empty outside Wine.
std::string UnixPath(const std::filesystem::path& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name"));
  if (unixName == nullptr) return {};
  char* folder = unixName(path.parent_path().wstring().c_str());
  if (folder == nullptr) return {};
  const std::string out = std::string(folder) + "/" + path.filename().u8string();
  HeapFree(GetProcessHeap(), 0, folder);
  return out;
}

// Starts /bin/<program> with `arguments`, each quoted; Wine does not wait for a Unix program, so
// the caller watches for its effect until `done` holds, for at most two seconds.
bool RunUnix(const char* program, const std::vector<std::string>& arguments,
             const std::function<bool()>& done) {
  std::string line = std::string("Z:\\bin\\") + program;
  for (const std::string& argument : arguments) {
    if (argument.empty()) return false;
    line += " \"" + argument + "\"";
  }
  std::wstring command = std::filesystem::u8path(line).wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 200 && !done(); ++i) Sleep(10);
  return done();
}

bool Exists(const std::filesystem::path& path) {
  return GetFileAttributesW(path.wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link, bool folder,
              std::string& why) {
  const DWORD flags =
      (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (CreateSymbolicLinkW(link.wstring().c_str(), target.wstring().c_str(), flags) &&
      IsLink(link)) {
    return true;
  }
  why = "CreateSymbolicLinkW failed with error " + std::to_string(GetLastError());
  // Wine shows no dangling link: then a moment for "ln" stands in for seeing it.
  const bool dangling = !Exists(target);
  int waited = 0;
  return RunUnix("ln", {"-s", UnixPath(target), UnixPath(link)},
                 [&] { return dangling ? ++waited > 30 : IsLink(link); });
}

bool RemoveLink(const std::filesystem::path& link) {
  const std::string unix = UnixPath(link);
  if (unix.empty()) return std::filesystem::remove(link);
  return RunUnix("rm", {"-f", unix}, [&] { return !Exists(link); });
}

bool IsLink(const std::filesystem::path& path) {
  // Under Wine a link to a file shows as a plain file: ask the file services, which tell it.
  platform::OsFiles files;
  return files.IsLink(path.u8string());
}

std::uint64_t FileId(const std::filesystem::path& path) {
  HANDLE file = CreateFileW(path.wstring().c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool read = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return read ? (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}

bool MakeFifo(const std::filesystem::path&) {
  return false;
}

bool WithFileSizeLimit(long, const std::function<void()>&) {
  return false;
}

bool WithFileHeld(const std::filesystem::path& path, const std::function<void()>& work) {
  HANDLE held =
      CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return false;
  work();
  CloseHandle(held);
  return true;
}

bool RunAndKill(const std::function<void()>&, long) {
  return false;
}

}  // namespace loadout::test
