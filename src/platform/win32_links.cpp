// Links as the Windows build sees them: reparse points, and under Wine the Unix links that show
// as plain files.
#include "platform/os_shared.h"
#include "platform/win32_shared.h"

namespace loadout::platform {

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str());
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') ||
         (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::string LinkedFolder(const std::string& workingFolder, const std::string& path) {
  if (IsAbsolute(path)) return {};
  const std::string base = workingFolder.empty() ? std::string() : workingFolder + "\\";
  for (std::size_t end = path.find_first_of("\\/"); end != std::string::npos;
       end = path.find_first_of("\\/", end + 1)) {
    const std::string folder = path.substr(0, end);
    const DWORD attributes = Attributes(base + folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      return folder;
    }
  }
  return {};
}

namespace {

// The path the system gives for an open handle, without its "\\?\" prefix; empty on failure.
std::wstring FinalPathOf(HANDLE entry) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD n = GetFinalPathNameByHandleW(entry, buffer, MAX_PATH * 4, 0);
  if (n == 0 || n >= MAX_PATH * 4) return {};
  std::wstring final(buffer, n);
  if (final.rfind(L"\\\\?\\", 0) == 0) final.erase(0, 4);
  while (final.size() > 3 && final.back() == L'\\') final.pop_back();
  return final;
}

std::wstring FinalPath(const std::wstring& path) {
  HANDLE entry = CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (entry == INVALID_HANDLE_VALUE) return {};
  std::wstring final = FinalPathOf(entry);
  CloseHandle(entry);
  return final;
}

}  // namespace

bool OpenedElsewhere(HANDLE entry, const std::string& path) {
  const std::wstring wide = Wide(path);
  const std::size_t cut = wide.find_last_of(L"\\/");
  if (cut == std::wstring::npos || cut + 1 == wide.size()) return false;
  const std::wstring final = FinalPathOf(entry);
  const std::wstring folder =
      FinalPath(cut == 0 || wide[cut - 1] == L':' ? wide.substr(0, cut + 1) : wide.substr(0, cut));
  if (final.empty() || folder.empty()) return false;
  const std::wstring expected =
      folder + (folder.back() == L'\\' ? L"" : L"\\") + wide.substr(cut + 1);
  return CompareStringOrdinal(final.c_str(), static_cast<int>(final.size()), expected.c_str(),
                              static_cast<int>(expected.size()), TRUE) != CSTR_EQUAL;
}

bool LeadsElsewhere(const std::string& path) {
  HANDLE entry =
      CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (entry == INVALID_HANDLE_VALUE) return false;
  const bool elsewhere = OpenedElsewhere(entry, path);
  CloseHandle(entry);
  return elsewhere;
}

Result RefuseLinks(const std::string& workingFolder, const std::string& path) {
  const std::string link = LinkedFolder(workingFolder, path);
  return link.empty() ? Result::Ok() : LinkedFolderFailure(link);
}

}  // namespace loadout::platform
