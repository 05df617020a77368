// Windows file services through the wide API: joined paths are already Windows paths, and the
// file system matches names without regard to case by itself.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/common.h"
#include "platform/text.h"
#include "platform/win32_reason.h"
#include "platform/win32_text.h"

namespace loadout::platform {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string Utf8(const wchar_t* wide, int length) {
  if (length == 0 || (length < 0 && *wide == L'\0')) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), n, nullptr, nullptr);
  // A length of -1 counts the terminating null too.
  if (length < 0 && !utf8.empty()) utf8.pop_back();
  return utf8;
}

std::string Reason(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out =
      n > 0 && text != nullptr ? Utf8(text, static_cast<int>(n)) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  return TrimReason(out);
}

namespace {

// The volume-label attribute of old file systems; FindFirstFileW may still report it.
constexpr DWORD kVolumeLabel = 0x8;

bool IsNotFound(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

Result LastError() {
  const DWORD error = GetLastError();
  return IsNotFound(error) ? Result::Absent(Reason(error)) : Result::Fail(Reason(error));
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str());
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') ||
         (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// The first folder of a path relative to `workingDir` that is a link (a symbolic link or a
// junction); empty when there is none. Absolute paths lead into the library and are not looked at.
std::string LinkedFolder(const std::string& workingDir, const std::string& path) {
  if (IsAbsolute(path)) return {};
  const std::string base = workingDir.empty() ? std::string() : workingDir + "\\";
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

// Whether the entry open as `entry` is another than the one `path` names. Under Wine a Unix link
// to a file shows as a plain file, with no reparse attribute, and deleting it deletes what it
// leads to; its handle's final path, which Wine takes from the file it leads to, then differs
// from its folder's final path and its own name.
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

// Writes go nowhere through a linked folder.
Result RefuseLinks(const std::string& workingDir, const std::string& path) {
  const std::string link = LinkedFolder(workingDir, path);
  return link.empty() ? Result::Ok() : LinkedFolderFailure(link);
}

// A file of at most `limit` bytes.
Result CheckSize(const std::string& path, std::size_t limit) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return LastError();
  const unsigned long long size =
      (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  if (size > limit) return Result::Fail(TooLarge(static_cast<std::size_t>(size), limit));
  return Result::Ok();
}

// Whether the entry at `path` may be replaced: a missing one or a link may; a folder or a
// read-only file may not. Windows refuses a read-only target by itself; Wine does not.
Result CheckTarget(const std::string& path) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Result::Ok();
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Result::Fail(kFolderInTheWay);
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Result::Fail(kReadOnly);
  return Result::Ok();
}

// Has `write` make a new file of this writer's own beside `target` (it must not replace one) and
// moves it over `target`, which is then either the whole new file or as it was.
template <typename Write>
Result WriteThroughTemporary(const std::string& target, const Write& write) {
  DWORD error = 0;
  const std::string temporary = MakeTemporary(target, [&](const std::string& name) {
    if (write(name)) return Creation::kMade;
    error = GetLastError();
    const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    return taken ? Creation::kNameTaken : Creation::kFailed;
  });
  bool ok = !temporary.empty();
  // Another writer, or a virus scanner, may hold the target for a moment.
  for (int attempt = 0; ok; ++attempt) {
    if (MoveFileExW(Wide(temporary).c_str(), Wide(target).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      break;
    }
    error = GetLastError();
    const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
    if (!held || attempt == 20) ok = false;
    if (ok) Sleep(5);
  }
  if (!ok) {
    if (!temporary.empty()) DeleteFileW(Wide(temporary).c_str());
    return Result::Fail(Reason(error));
  }
  return Result::Ok();
}

}  // namespace

// The file Append wrote last, kept open for the next line: a journal gains a line per write.
struct Files::Cache {
  std::string appendPath;
  HANDLE appendHandle = INVALID_HANDLE_VALUE;
  ~Cache() { Release(); }
  // Windows replaces, moves or removes no file that is open: the journal is closed first when it
  // is the one.
  void Release(const std::string& native) {
    if (native == appendPath) Release();
  }
  void Release() {
    if (appendHandle != INVALID_HANDLE_VALUE) CloseHandle(appendHandle);
    appendHandle = INVALID_HANDLE_VALUE;
    appendPath.clear();
  }
};

Files::Files(std::string workingDir)
    : cache_(std::make_unique<Cache>()), workingDir_(std::move(workingDir)) {}

Files::~Files() = default;

std::string Files::NativePath(const std::string& path) {
  if (workingDir_.empty() || IsAbsolute(path)) return path;
  return workingDir_ + "\\" + path;
}

std::string Files::WorkingFolder() {
  return AbsolutePath(workingDir_.empty() ? "." : workingDir_);
}

Result Files::OsMakeFolder(const std::string& path) {
  if (const Result links = RefuseLinks(workingDir_, path); !links.Done()) return links;
  const std::string native = NativePath(path);
  if (CreateDirectoryW(Wide(native).c_str(), nullptr)) return Result::Ok();
  const DWORD error = GetLastError();
  const DWORD attributes = Attributes(native);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Result::Ok();
  }
  return Result::Fail(Reason(error));
}

Result Files::OsRemove(const std::string& path) {
  if (const Result links = RefuseLinks(workingDir_, path); !links.Done()) return links;
  // Deleting a link under Wine deletes what it leads to: links stay, and are named.
  if (OsIsLink(path)) return Result::Fail(kLinkNotRemoved);
  cache_->Release(NativePath(path));
  if (DeleteFileW(Wide(NativePath(path)).c_str())) return Result::Ok();
  return LastError();
}

Result Files::OsRemoveFolder(const std::string& path) {
  if (const Result links = RefuseLinks(workingDir_, path); !links.Done()) return links;
  if (RemoveDirectoryW(Wide(NativePath(path)).c_str())) return Result::Ok();
  return LastError();
}

Result Files::OsRemoveTree(const std::string& path) {
  if (const Result links = RefuseLinks(workingDir_, path); !links.Done()) return links;
  Result failed = Result::Ok();
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(Wide(NativePath(path) + "\\*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return LastError();
  std::vector<std::pair<std::string, DWORD>> entries;
  do {
    entries.emplace_back(Utf8(data.cFileName), data.dwFileAttributes);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  for (const auto& [name, attributes] : entries) {
    if (name == "." || name == "..") continue;
    const std::string below = path + "\\" + name;
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A folder link is removed itself; what it leads to is not entered.
    Result removed = folder && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0
                         ? OsRemoveTree(below)
                     : folder ? OsRemoveFolder(below)
                              : OsRemove(below);
    if (!removed.Done() && failed.Done()) failed = removed;
  }
  if (!failed.Done()) return failed;
  return OsRemoveFolder(path);
}

// No stamps here: the copy always writes, and what it replaces is read by whoever asks.
Result Files::OsCopy(const std::string& source, const std::string& target, CopyWatch* watch) {
  if (const Result links = RefuseLinks(workingDir_, target); !links.Done()) return links;
  const std::string from = NativePath(source);
  const std::string to = NativePath(target);
  const DWORD sourceAttributes = Attributes(from);
  if (sourceAttributes == INVALID_FILE_ATTRIBUTES) return LastError();
  if ((sourceAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Result::Unusable(kNotRegularFile);
  if (const Result size = CheckSize(from, kMaxCopySize); !size.Done()) return size;
  if (const Result replaceable = CheckTarget(to); !replaceable.Done()) return replaceable;
  if (watch != nullptr && watch->beforeWrite) watch->beforeWrite(nullptr);
  Result result = WriteThroughTemporary(to, [&from](const std::string& temporary) {
    // Fails rather than replace anything already at the temporary name, link or file.
    return CopyFileW(Wide(from).c_str(), Wide(temporary).c_str(), TRUE) != 0;
  });
  if (result.Done() && watch != nullptr) {
    // The system copied the bytes; read what the target now holds.
    std::string bytes;
    result = OsReadBytes(target, bytes, kMaxCopySize);
    if (result.Done()) watch->written = FingerprintOf(bytes);
  }
  return result;
}

Result Files::OsMakeFile(const std::string& path, const std::string& content) {
  if (Attributes(NativePath(path)) != INVALID_FILE_ATTRIBUTES)
    return Result::Fail("the file exists");
  return OsReplace(path, content);
}

Result Files::OsReplace(const std::string& path, const std::string& content) {
  if (const Result links = RefuseLinks(workingDir_, path); !links.Done()) return links;
  const std::string native = NativePath(path);
  if (const Result replaceable = CheckTarget(native); !replaceable.Done()) return replaceable;
  cache_->Release(native);
  return WriteThroughTemporary(native, [&content](const std::string& temporary) {
    HANDLE file = CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok =
        content.empty() ||
        (WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
         written == content.size());
    const DWORD error = ok ? 0 : GetLastError();
    if (!CloseHandle(file) && ok) return false;
    if (!ok) SetLastError(error);
    return ok;
  });
}

Result Files::OsHardLink(const std::string& existing, const std::string& link) {
  if (const Result links = RefuseLinks(workingDir_, existing); !links.Done()) return links;
  if (const Result links = RefuseLinks(workingDir_, link); !links.Done()) return links;
  if (CreateHardLinkW(Wide(NativePath(link)).c_str(), Wide(NativePath(existing)).c_str(),
                      nullptr)) {
    return Result::Ok();
  }
  return LastError();
}

Result Files::OsRename(const std::string& from, const std::string& to) {
  if (const Result links = RefuseLinks(workingDir_, from); !links.Done()) return links;
  if (const Result links = RefuseLinks(workingDir_, to); !links.Done()) return links;
  cache_->Release(NativePath(from));
  cache_->Release(NativePath(to));
  // A folder moves only to a name that is free: Windows replaces no folder.
  const DWORD attributes = Attributes(NativePath(from));
  const bool folder =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (MoveFileExW(Wide(NativePath(from)).c_str(), Wide(NativePath(to)).c_str(),
                  folder ? 0 : MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return Result::Ok();
  }
  return LastError();
}

Result Files::OsAppend(const std::string& path, const std::string& text) {
  if (const Result links = RefuseLinks(workingDir_, path); !links.Done()) return links;
  const std::string native = NativePath(path);
  if (cache_->appendPath != native) {
    cache_->Release();
    cache_->appendHandle = CreateFileW(Wide(native).c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (cache_->appendHandle == INVALID_HANDLE_VALUE) return LastError();
    cache_->appendPath = native;
  }
  DWORD written = 0;
  if (text.empty() || (WriteFile(cache_->appendHandle, text.data(), static_cast<DWORD>(text.size()),
                                 &written, nullptr) &&
                       written == text.size())) {
    return Result::Ok();
  }
  const Result failed = LastError();
  cache_->Release();
  return failed;
}

TextReader Files::OsOpenText(const std::string& path) {
  const std::string native = NativePath(path);
  const DWORD attributes = Attributes(native);
  if (attributes == INVALID_FILE_ATTRIBUTES) return TextReader();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return TextReader::Unreadable(kNotRegularFile);
  return TextReader(_wfopen(Wide(native).c_str(), L"rb"));
}

Result Files::OsReadBytes(const std::string& path, std::string& bytes, std::size_t limit) {
  HANDLE file = CreateFileW(Wide(NativePath(path)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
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
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(Wide(pattern).c_str(), &data);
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
        {Utf8(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return listing;
}

bool Files::OsIsFolder(const std::string& path) {
  const DWORD attributes = Attributes(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileStamp Files::OsStampOf(const std::string&) {
  return {};
}

bool Files::OsIsLink(const std::string& path) {
  const std::string native = NativePath(path);
  const DWORD attributes = Attributes(native);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return !LinkedFolder(workingDir_, path).empty() ||
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || LeadsElsewhere(native);
}

bool Files::OsIsFile(const std::string& path) {
  const DWORD attributes = Attributes(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

Result Files::OsTryLock(const std::string& path, FileLock& lock) {
  if (const Result links = RefuseLinks(workingDir_, path); !links.Done()) return links;
  if (OsIsLink(path)) return Result::Fail(kNotRegularFile);
  // No sharing: a second writer cannot open it; the OS deletes it when the handle closes.
  HANDLE file =
      CreateFileW(Wide(NativePath(path)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return Result::Fail(error == ERROR_SHARING_VIOLATION ? kLockBusy : Reason(error));
  }
  // Under Wine a dangling link shows as nothing, and the open made the file it leads to: that
  // one, made just now, goes again as the handle closes.
  if (OpenedElsewhere(file, NativePath(path))) {
    CloseHandle(file);
    return Result::Fail(kNotRegularFile);
  }
  lock.handle_ = reinterpret_cast<std::intptr_t>(file);
  lock.path_ = path;
  return Result::Ok();
}

void FileLock::Release() {
  if (handle_ == kNone) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace loadout::platform
