#include "platform/os_files.h"
#include "platform/os_shared.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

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

namespace {

// Temporary names carry the writer's process id and a token of its own: the id alone does not tell
// a live writer from a dead one where ids come back soon (Wine gives its first process after a
// restart the same id each time).
struct Writer {
  unsigned long process = 0;
  std::uint32_t token = 0;
};

Writer ThisWriter() {
  static std::mutex guard;
  static Writer known;
  const std::lock_guard<std::mutex> lock(guard);
  const unsigned long process = ProcessId();
  // A child of fork is another writer.
  if (known.process != process) {
    std::random_device random;
    known = {process, static_cast<std::uint32_t>(random()) ^ static_cast<std::uint32_t>(process)};
  }
  return known;
}

std::string Hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

// The digits of `text` as a number; false for anything else, or more than fits.
bool Digits(std::string_view text, unsigned long& value, int base) {
  if (text.empty() || text.size() > (base == 10 ? 10u : 8u)) return false;
  value = 0;
  for (const char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
    if (digit >= base) return false;
    value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
  }
  return value <= 0xffffffffu;
}

}  // namespace

std::string MakeTemporary(const std::string& target,
                          const std::function<Creation(const std::string& name)>& create) {
  static std::atomic<unsigned> counter{0};
  const Writer writer = ThisWriter();
  const std::string mark = std::to_string(writer.process) + "-" + Hex8(writer.token) + "-";
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = target + kTemporarySuffix + mark + std::to_string(counter++);
    const Creation made = create(name);
    if (made == Creation::kMade) return name;
    if (made == Creation::kFailed) break;
  }
  return {};
}

bool IsLeftoverTemporary(std::string_view name) {
  const std::size_t at = name.rfind(kTemporarySuffix);
  if (at == std::string_view::npos || at == 0) return false;
  std::string_view rest = name.substr(at + std::string_view(kTemporarySuffix).size());
  // "<process>-<token>-<count>", or "<process>-<count>" as earlier versions named them.
  std::vector<std::string_view> parts;
  for (std::size_t dash = rest.find('-'); dash != std::string_view::npos; dash = rest.find('-')) {
    parts.push_back(rest.substr(0, dash));
    rest.remove_prefix(dash + 1);
  }
  parts.push_back(rest);
  unsigned long process = 0;
  unsigned long token = 0;
  unsigned long count = 0;
  const bool marked = parts.size() == 3 && Digits(parts[1], token, 16);
  if ((parts.size() != 2 && !marked) || !Digits(parts.front(), process, 10) ||
      !Digits(parts.back(), count, 10)) {
    return false;
  }
  const Writer writer = ThisWriter();
  // This process's own, from this run, are in use; one of its id but another token is a dead
  // writer's that had the same id.
  if (process == writer.process) return marked && token != writer.token;
  return !ProcessAlive(process);
}

Result LinkedFolderFailure(const std::string& folder) {
  return Result::Fail("\"" + folder + "\" " + kLinkedFolder);
}

FilesFactory OsFilesFactory() {
  return [](const std::string& folder) { return std::make_unique<OsFiles>(folder); };
}

}  // namespace loadout::platform
