#include "platform/os_files.h"
#include "platform/os_shared.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace loadout::platform {

Result TooLongResult(const std::string& path) {
  return Result::Fail("the path is " + std::to_string(path.size()) +
                      " characters long; the limit is " + std::to_string(kMaxPathLength - 1));
}

// The path limit holds for every file service alike, so it is checked here, once, before the OS
// is asked.

Result OsFiles::MakeFolder(const std::string& path) {
  return TooLong(path) ? TooLongResult(path) : OsMakeFolder(path);
}

Result OsFiles::Remove(const std::string& path) {
  return TooLong(path) ? TooLongResult(path) : OsRemove(path);
}

Result OsFiles::RemoveFolder(const std::string& path) {
  return TooLong(path) ? TooLongResult(path) : OsRemoveFolder(path);
}

Result OsFiles::RemoveTree(const std::string& path) {
  return TooLong(path) ? TooLongResult(path) : OsRemoveTree(path);
}

Result OsFiles::Copy(const std::string& source, const std::string& target, CopyWatch* watch) {
  // A source path too long to open is a file the variant does not have.
  if (TooLong(source)) return Result::Absent(TooLongResult(source).reason);
  return TooLong(target) ? TooLongResult(target) : OsCopy(source, target, watch);
}

FileStamp OsFiles::StampOf(const std::string& path) {
  return TooLong(path) ? FileStamp() : OsStampOf(path);
}

Result OsFiles::Replace(const std::string& path, const std::string& content) {
  return TooLong(path) ? TooLongResult(path) : OsReplace(path, content);
}

Result OsFiles::MakeFile(const std::string& path, const std::string& content) {
  return TooLong(path) ? TooLongResult(path) : OsMakeFile(path, content);
}

Result OsFiles::HardLink(const std::string& existing, const std::string& link) {
  if (TooLong(existing)) return TooLongResult(existing);
  return TooLong(link) ? TooLongResult(link) : OsHardLink(existing, link);
}

Result OsFiles::Rename(const std::string& from, const std::string& to) {
  if (TooLong(from)) return TooLongResult(from);
  return TooLong(to) ? TooLongResult(to) : OsRename(from, to);
}

Result OsFiles::Append(const std::string& path, const std::string& text) {
  return TooLong(path) ? TooLongResult(path) : OsAppend(path, text);
}

TextReader OsFiles::OpenText(const std::string& path) {
  return TooLong(path) ? TextReader() : OsOpenText(path);
}

Result OsFiles::ReadBytes(const std::string& path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  return TooLong(path) ? TooLongResult(path) : OsReadBytes(path, bytes, limit);
}

Listing OsFiles::List(const std::string& folder) {
  if (!TooLong(folder)) return OsList(folder);
  Listing listing;
  listing.result = TooLongResult(folder);
  return listing;
}

bool OsFiles::IsFolder(const std::string& path) {
  return !TooLong(path) && OsIsFolder(path);
}

bool OsFiles::IsFile(const std::string& path) {
  return !TooLong(path) && OsIsFile(path);
}

bool OsFiles::IsLink(const std::string& path) {
  return !TooLong(path) && OsIsLink(path);
}

Result OsFiles::TryLock(const std::string& path, FileLock& lock) {
  lock = FileLock();
  return TooLong(path) ? TooLongResult(path) : OsTryLock(path, lock);
}

FileLock::FileLock(FileLock&& other) noexcept {
  *this = std::move(other);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    handle_ = std::exchange(other.handle_, kNone);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileLock::~FileLock() {
  Release();
}

std::string MakeTemporary(const std::string& target,
                          const std::function<Creation(const std::string& name)>& create) {
  static std::atomic<unsigned> counter{0};
  const std::string process = std::to_string(ProcessId());
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = target + kTemporarySuffix + process + "-" + std::to_string(counter++);
    const Creation made = create(name);
    if (made == Creation::kMade) return name;
    if (made == Creation::kFailed) break;
  }
  return {};
}

bool IsLeftoverTemporary(std::string_view name) {
  const std::size_t at = name.rfind(kTemporarySuffix);
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view rest = name.substr(at + std::string_view(kTemporarySuffix).size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
  unsigned long id = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i == dash) continue;
    if (rest[i] < '0' || rest[i] > '9') return false;
    if (i < dash) id = id * 10 + static_cast<unsigned long>(rest[i] - '0');
    if (i < dash && id > 0xffffffffu) return false;
  }
  return id != ProcessId() && !ProcessAlive(id);
}

Result LinkedFolderFailure(const std::string& folder) {
  return Result::Fail("\"" + folder + "\" " + kLinkedFolder);
}

}  // namespace loadout::platform
