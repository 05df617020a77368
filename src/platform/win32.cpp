// Windows file services through the ANSI API: joined paths are already Windows paths, and the
// file system matches names without regard to case by itself.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/common.h"

namespace loadout::platform {

namespace {

// The volume-label attribute of old file systems; FindFirstFileA may still report it.
constexpr DWORD kVolumeLabel = 0x8;

std::string Reason(DWORD error) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string out =
      n > 0 && text != nullptr ? std::string(text, n) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  return TrimReason(out);
}

bool IsNotFound(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

Result LastError() {
  const DWORD error = GetLastError();
  return IsNotFound(error) ? Result::Absent(Reason(error)) : Result::Fail(Reason(error));
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesA(path.c_str());
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') ||
         (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

}  // namespace

struct Files::Cache {};

Files::Files(std::string workingDir) : cache_(), workingDir_(std::move(workingDir)) {}

Files::~Files() = default;

std::string Files::NativePath(const std::string& path) {
  if (workingDir_.empty() || IsAbsolute(path)) return path;
  return workingDir_ + "\\" + path;
}

std::string Files::WorkingFolder() {
  char buffer[MAX_PATH * 4];
  const std::string base = workingDir_.empty() ? "." : workingDir_;
  const DWORD n = GetFullPathNameA(base.c_str(), sizeof buffer, buffer, nullptr);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : base;
}

Result Files::OsMakeFolder(const std::string& path) {
  const std::string native = NativePath(path);
  if (CreateDirectoryA(native.c_str(), nullptr)) return Result::Ok();
  const DWORD error = GetLastError();
  const DWORD attributes = Attributes(native);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Result::Ok();
  }
  return Result::Fail(Reason(error));
}

Result Files::OsRemove(const std::string& path) {
  if (DeleteFileA(NativePath(path).c_str())) return Result::Ok();
  return LastError();
}

Result Files::OsCopy(const std::string& source, const std::string& target) {
  const std::string from = NativePath(source);
  const std::string to = NativePath(target);
  // Windows refuses a read-only target by itself; Wine does not, so ask first.
  const DWORD existing = Attributes(to);
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0 &&
      Attributes(from) != INVALID_FILE_ATTRIBUTES) {
    return Result::Fail(kReadOnly);
  }
  if (CopyFileA(from.c_str(), to.c_str(), FALSE)) return Result::Ok();
  const DWORD error = GetLastError();
  // Windows gives the same error for a missing source and a missing target folder.
  if (IsNotFound(error) && Attributes(from) == INVALID_FILE_ATTRIBUTES) {
    return Result::Absent(Reason(error));
  }
  return Result::Fail(Reason(error));
}

Result Files::OsReplace(const std::string& path, const std::string& content) {
  const std::string native = NativePath(path);
  const DWORD attributes = Attributes(native);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Result::Fail("a folder has that name");
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Result::Fail(kReadOnly);
  }
  const std::string temporary = native + ".loadout-new";
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Result::Fail(Reason(GetLastError()));
  DWORD written = 0;
  bool ok = content.empty() || (WriteFile(file, content.data(), static_cast<DWORD>(content.size()),
                                          &written, nullptr) &&
                                written == content.size());
  DWORD error = ok ? 0 : GetLastError();
  if (!CloseHandle(file) && ok) {
    ok = false;
    error = GetLastError();
  }
  if (ok && !MoveFileExA(temporary.c_str(), native.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) {
    DeleteFileA(temporary.c_str());
    return Result::Fail(Reason(error));
  }
  return Result::Ok();
}

TextReader Files::OsOpenText(const std::string& path) {
  const std::string native = NativePath(path);
  const DWORD attributes = Attributes(native);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return TextReader();
  }
  return TextReader(std::fopen(native.c_str(), "rb"));
}

Result Files::OsReadBytes(const std::string& path, std::string& bytes, std::size_t limit) {
  HANDLE file = CreateFileA(NativePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  Result result;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) {
    result = Result::Fail(Reason(GetLastError()));
  } else if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    result = Result::Fail(TooLarge(static_cast<std::size_t>(size.QuadPart), limit));
  } else {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() &&
        !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
      result = Result::Fail(Reason(GetLastError()));
    }
    bytes.resize(read);
  }
  CloseHandle(file);
  return result;
}

Listing Files::OsList(const std::string& folder) {
  Listing listing;
  std::string pattern = NativePath(folder);
  while (!pattern.empty() && (pattern.back() == '\\' || pattern.back() == '/')) pattern.pop_back();
  pattern += "\\*.*";
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    listing.result = LastError();
    return listing;
  }
  do {
    if ((data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | kVolumeLabel)) !=
        0) {
      continue;
    }
    listing.entries.push_back(
        {data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return listing;
}

bool Files::OsIsFolder(const std::string& path) {
  const DWORD attributes = Attributes(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Files::OsIsFile(const std::string& path) {
  const DWORD attributes = Attributes(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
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
