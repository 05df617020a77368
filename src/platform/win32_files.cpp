// Windows file services through the wide API: joined paths are already Windows paths, and the
// file system matches names without regard to case by itself.
#include "platform/os_shared.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/win32_shared.h"

namespace loadout::platform {

namespace {

// The volume-label attribute of old file systems; FindFirstFileW may still report it.
constexpr DWORD kVolumeLabel = 0x8;

bool IsNotFound(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

Result LastError() {
  const DWORD error = GetLastError();
  if (IsNotFound(error)) return Result::Absent(Reason(error));
  Result failed = Result::Fail(Reason(error));
  failed.otherVolume = error == ERROR_NOT_SAME_DEVICE;
  return failed;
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
    // A write that failed part-way (a full disk) leaves no stump of its own behind.
    if (!taken) DeleteFileW(Wide(name).c_str());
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

// The file Append wrote last, kept open for the next line: a step's index gains a line per write.
struct OsFiles::Cache {
  std::string appendPath;
  HANDLE appendHandle = INVALID_HANDLE_VALUE;
  ~Cache() { Release(); }
  // Windows replaces, moves or removes no file that is open: the index is closed first when it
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

OsFiles::OsFiles(std::string workingFolder)
    : cache_(std::make_unique<Cache>()), workingFolder_(std::move(workingFolder)) {}

OsFiles::~OsFiles() = default;

// The file systems of Windows take names that differ in letter case for one file.
std::vector<std::string> OsFiles::TakeExactly(const std::string&) {
  return {};
}

std::string OsFiles::NativePath(const std::string& path) {
  if (workingFolder_.empty() || IsAbsolute(path)) return path;
  return workingFolder_ + "\\" + path;
}

std::string OsFiles::WorkingFolder() {
  return AbsolutePath(workingFolder_.empty() ? "." : workingFolder_);
}

Result OsFiles::OsMakeFolder(const std::string& path) {
  if (const Result links = RefuseLinks(workingFolder_, path); !links.Done()) return links;
  const std::string native = NativePath(path);
  if (CreateDirectoryW(Wide(native).c_str(), nullptr)) return Result::Ok();
  const DWORD error = GetLastError();
  const DWORD attributes = Attributes(native);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Result::Ok();
  }
  return Result::Fail(Reason(error));
}

Result OsFiles::OsRemove(const std::string& path) {
  if (const Result links = RefuseLinks(workingFolder_, path); !links.Done()) return links;
  // Deleting a link under Wine deletes what it leads to: links stay, and are named.
  if (OsIsLink(path)) return Result::Fail(kLinkNotRemoved);
  cache_->Release(NativePath(path));
  if (DeleteFileW(Wide(NativePath(path)).c_str())) return Result::Ok();
  return LastError();
}

Result OsFiles::OsRemoveFolder(const std::string& path) {
  if (const Result links = RefuseLinks(workingFolder_, path); !links.Done()) return links;
  if (RemoveDirectoryW(Wide(NativePath(path)).c_str())) return Result::Ok();
  return LastError();
}

Result OsFiles::OsRemoveTree(const std::string& path) {
  if (const Result links = RefuseLinks(workingFolder_, path); !links.Done()) return links;
  // A folder that leads elsewhere is not entered: what it leads to is not the caller's to remove.
  if (OsIsLink(path)) return Result::Fail(kLinkNotRemoved);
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
    if (IsDotOrDotDot(name)) continue;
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
Result OsFiles::OsCopy(const std::string& source, const std::string& target, CopyWatch* watch) {
  if (const Result links = RefuseLinks(workingFolder_, target); !links.Done()) return links;
  const std::string from = NativePath(source);
  const std::string to = NativePath(target);
  const DWORD sourceAttributes = Attributes(from);
  if (sourceAttributes == INVALID_FILE_ATTRIBUTES) return LastError();
  if ((sourceAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Result::Unusable(kNotRegularFile);
  if (const Result size = CheckSize(from, kMaxCopySize); !size.Done()) return size;
  if (const Result replaceable = CheckTarget(to); !replaceable.Done()) return replaceable;
  if (watch != nullptr && watch->beforeWrite && !watch->beforeWrite(nullptr)) {
    return Result::Fail(watch->declined);
  }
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

Result OsFiles::OsMakeFile(const std::string& path, const std::string& content) {
  if (Attributes(NativePath(path)) != INVALID_FILE_ATTRIBUTES)
    return Result::Fail("the file exists");
  return OsReplace(path, content);
}

Result OsFiles::OsReplace(const std::string& path, const std::string& content) {
  if (const Result links = RefuseLinks(workingFolder_, path); !links.Done()) return links;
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

Result OsFiles::OsHardLink(const std::string& existing, const std::string& link) {
  if (const Result links = RefuseLinks(workingFolder_, existing); !links.Done()) return links;
  if (const Result links = RefuseLinks(workingFolder_, link); !links.Done()) return links;
  if (CreateHardLinkW(Wide(NativePath(link)).c_str(), Wide(NativePath(existing)).c_str(),
                      nullptr)) {
    return Result::Ok();
  }
  return LastError();
}

Result OsFiles::OsRename(const std::string& from, const std::string& to) {
  if (const Result links = RefuseLinks(workingFolder_, from); !links.Done()) return links;
  if (const Result links = RefuseLinks(workingFolder_, to); !links.Done()) return links;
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

Result OsFiles::OsAppend(const std::string& path, const std::string& text) {
  if (const Result links = RefuseLinks(workingFolder_, path); !links.Done()) return links;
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

TextReader OsFiles::OsOpenText(const std::string& path) {
  const std::string native = NativePath(path);
  const DWORD attributes = Attributes(native);
  if (attributes == INVALID_FILE_ATTRIBUTES) return TextReader();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return TextReader::Unreadable(kNotRegularFile);
  return TextReader(_wfopen(Wide(native).c_str(), L"rb"));
}

Result OsFiles::OsReadBytes(const std::string& path, std::string& bytes, std::size_t limit) {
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

Listing OsFiles::OsList(const std::string& folder) {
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
    const std::string name = Utf8(data.cFileName);
    if ((data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | kVolumeLabel)) !=
            0 ||
        IsDotOrDotDot(name)) {
      continue;
    }
    listing.entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return listing;
}

bool OsFiles::OsIsFolder(const std::string& path) {
  const DWORD attributes = Attributes(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileStamp OsFiles::OsStampOf(const std::string&) {
  return {};
}

bool OsFiles::OsIsLink(const std::string& path) {
  const std::string native = NativePath(path);
  const DWORD attributes = Attributes(native);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return !LinkedFolder(workingFolder_, path).empty() ||
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || LeadsElsewhere(native);
}

bool OsFiles::OsIsFile(const std::string& path) {
  const DWORD attributes = Attributes(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace loadout::platform
