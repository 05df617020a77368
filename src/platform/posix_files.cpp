// POSIX file services: the OS calls alone (copies in posix_copy.cpp). case_folding.h turns the
// "\"-joined paths into OS paths on a file system that minds letter case.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/os_shared.h"
#include "platform/posix_case_folding.h"
#include "platform/posix_shared.h"
#include "platform/text.h"

namespace loadout::platform {

// ENOENT and ENOTDIR both mean that nothing lies at the path, so they become Absent and not Fail.
// EXDEV also sets `otherVolume`, which lets a caller tell a link or rename across file systems
// from other failures.
Result FromErrno(int error) {
  if (error == ENOENT || error == ENOTDIR) return Result::Absent(TrimReason(std::strerror(error)));
  Result failed = Result::Fail(TrimReason(std::strerror(error)));
  failed.otherVolume = error == EXDEV;
  return failed;
}

// Looks at the owner's write bit alone, as a read-only mark, and does not ask whether this process
// may write: 0644 is writable, 0464 is not.
bool IsWritable(const struct stat& st) {
  return (st.st_mode & S_IWUSR) != 0;
}

// A write may take fewer bytes than it was given: of 10 bytes with 6 taken, the loop goes on at
// data + 6 with 4 left. On false, errno still holds the reason, and part of the data may be
// written.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Asks the open descriptor, not the path, so what is checked is the very file read afterwards. It
// fills `st`, whose size callers go on to use. A file of exactly `limit` bytes passes.
Result CheckSource(int fd, std::size_t limit, struct stat& st) {
  if (::fstat(fd, &st) != 0) return Result::Fail(TrimReason(std::strerror(errno)));
  if (!S_ISREG(st.st_mode)) return Result::Unusable(kNotRegularFile);
  if (static_cast<std::size_t>(st.st_size) > limit) {
    return Result::Fail(TooLarge(static_cast<std::size_t>(st.st_size), limit));
  }
  return Result::Ok();
}

FileStamp StampFrom(const struct stat& st) {
  FileStamp stamp;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  // Seconds and nanoseconds become one count of nanoseconds: 2 s and 5 ns give 2000000005.
  stamp.modified = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u +
                   static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
  // The inode number tells apart two files of equal size and time, as when another file was
  // renamed over this one.
  stamp.id = static_cast<std::uint64_t>(st.st_ino);
  return stamp;
}

// `st` is looked at only when `found`, so callers may pass it zeroed for a missing target. A
// folder is tested first to get its own reason, and a symbolic link passes without the write bit
// test.
Result CheckTarget(bool found, const struct stat& st) {
  if (!found) return Result::Ok();
  if (S_ISDIR(st.st_mode)) return Result::Fail(kFolderInTheWay);
  // A FIFO or a device node is not replaced by a file of the same name.
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return Result::Fail(kNotRegularFile);
  if (S_ISREG(st.st_mode) && !IsWritable(st)) return Result::Fail(kReadOnly);
  return Result::Ok();
}

OsFiles::OsFiles(std::string workingFolder)
    : cache_(std::make_unique<Cache>()), workingFolder_(std::move(workingFolder)) {}

// Defined here, where Cache is a complete type, as unique_ptr needs to delete it; this also runs
// ~Cache, which closes the descriptors it holds.
OsFiles::~OsFiles() = default;

std::string OsFiles::NativePath(const std::string& path) {
  return cache_->Resolve(workingFolder_, path).path;
}

// Marks the name to be used as spelled and returns its siblings that differ only in letter case:
// for "Data\Readme.txt" beside a "readme.txt" it returns "Data\readme.txt". The list is empty when
// the folder does not exist.
std::vector<std::string> OsFiles::TakeExactly(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path, false);
  cache_->exactNames.insert(target.path);
  cache_->resolved.erase(target.path);
  std::vector<std::string> others;
  if (!target.folderExists) return others;
  const std::size_t cut = path.find_last_of('\\');
  // Keeps the trailing backslash so that names can be appended to it: "a\b\c.txt" gives "a\b\",
  // and the folder listed is "a\b". A bare name gives an empty prefix and lists ".".
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  for (const DirEntry& entry : List(folder.empty() ? "." : folder.substr(0, cut)).entries) {
    if (entry.name != target.name && EqualIgnoringAsciiCase(entry.name, target.name)) {
      others.push_back(folder + entry.name);
    }
  }
  return others;
}

// An absolute working folder is returned as it is, an empty one means the current directory, and a
// relative one is joined to that: "mods" under /home gives "/home/mods".
std::string OsFiles::WorkingFolder() {
  if (!workingFolder_.empty() && workingFolder_[0] == '/') return workingFolder_;
  std::string here;
  if (char* cwd = ::getcwd(nullptr, 0)) {
    here = cwd;
    std::free(cwd);
  }
  return workingFolder_.empty() ? here : here + "/" + workingFolder_;
}

// A folder that is already there counts as success, but a link in its place is refused, even one
// that leads to a folder.
Result OsFiles::OsMakeFolder(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  if (::mkdir(target.path.c_str(), 0777) == 0) {
    cache_->Added(target.folder, target.name);
    cache_->listings[target.path];  // made here: nothing in it yet
    return Result::Ok();
  }
  // Kept before lstat can overwrite errno: when a file has the name, the reason reported is still
  // that of mkdir.
  const int error = errno;
  struct stat st {};
  if (::lstat(target.path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Result::Ok();
    if (S_ISLNK(st.st_mode)) return LinkedFolderFailure(target.path);
  }
  return Result::Fail(TrimReason(std::strerror(error)));
}

Result OsFiles::OsRemove(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  // As on Windows, a read-only file stays.
  struct stat st {};
  // unlink asks for write permission on the folder, not on the file, so it would remove a
  // read-only file unless the mode is checked first. A link is not checked, and unlink removes the
  // link itself.
  if (::lstat(target.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !IsWritable(st)) {
    return Result::Fail(kReadOnly);
  }
  if (::unlink(target.path.c_str()) != 0) return FromErrno(errno);
  cache_->Forget(target.path);
  return Result::Ok();
}

Result OsFiles::OsRemoveFolder(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  // rmdir takes only an empty folder; one that still holds something fails and keeps its contents.
  if (::rmdir(target.path.c_str()) != 0) return FromErrno(errno);
  cache_->Forget(target.path);
  return Result::Ok();
}

namespace {

// Removes what the folder open as `fd` holds, by names relative to it: no path is resolved again
// and no link is followed. `failed` keeps the first error.
void RemoveBelow(int fd, int& failed) {
  // From here the DIR owns `fd`, and closedir closes it at the end; only when fdopendir fails must
  // it be closed by hand. Each level of the recursion holds one descriptor open.
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    if (failed == 0) failed = errno;
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (IsDotOrDotDot(name)) continue;
    // The listing tells most file systems' folders from files; the others are asked.
    bool folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      // An entry that cannot be asked is passed over; if it is still there, removing its folder
      // fails and that error is reported.
      if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      folder = S_ISDIR(st.st_mode);
    }
    if (folder) {
      // O_NOFOLLOW keeps out a link put in the folder's place since it was listed.
      const int below = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (below >= 0) RemoveBelow(below, failed);
      // The contents go first, as AT_REMOVEDIR takes only an empty folder. It is tried even when
      // the folder could not be opened, since an empty one can still go.
      if (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0 && failed == 0) failed = errno;
    } else if (::unlinkat(fd, name.c_str(), 0) != 0 && failed == 0) {
      failed = errno;
    }
  }
  ::closedir(folder);
}

}  // namespace

Result OsFiles::OsRemoveTree(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  // With these flags the open fails when the path itself is a link or a file, so nothing is
  // removed through a link.
  const int fd = ::open(target.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  int failed = 0;
  RemoveBelow(fd, failed);
  // Forgotten before `failed` is looked at, because part of the tree may be gone even when the
  // removal as a whole fails.
  cache_->Forget(target.path);
  if (failed != 0) return Result::Fail(TrimReason(std::strerror(failed)));
  if (::rmdir(target.path.c_str()) != 0) return FromErrno(errno);
  return Result::Ok();
}

Result OsFiles::OsReplace(const std::string& path, const std::string& content) {
  const auto target = cache_->Resolve(workingFolder_, path);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  struct stat st {};
  const auto entry = cache_->EntryOf(target);
  const bool existed = ::fstatat(entry.folder, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  // Checked before anything is written, so a folder, a device node or a read-only file in the way
  // is left as it was.
  Result result = CheckTarget(existed, st);
  if (!result.Done()) return result;
  result = WriteThroughTemporary(
      entry, [&content](int fd) { return WriteAll(fd, content.data(), content.size()); });
  if (result.Done()) cache_->Changed(target.path);
  // Only a name that was not there before is added to the cached folder; a replaced one is already
  // in it.
  if (result.Done() && !existed) cache_->Added(target.folder, target.name);
  return result;
}

// The leaf is not looked up in another letter case, so the file gets its name as spelled. The
// cache learns of it only once the write has succeeded.
Result OsFiles::OsMakeFile(const std::string& path, const std::string& content) {
  const auto target = cache_->Resolve(workingFolder_, path, false);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  const Result result = WriteInPlace(cache_->EntryOf(target), [&content](int fd) {
    return WriteAll(fd, content.data(), content.size());
  });
  if (result.Done()) cache_->Added(target.folder, target.name);
  return result;
}

Result OsFiles::OsHardLink(const std::string& existing, const std::string& link) {
  // The new name is made here, so its leaf needs no look-up; the existing file is tried by its
  // exact name first and looked for in another letter case only when that is missing.
  auto from = cache_->Resolve(workingFolder_, existing, false);
  const auto to = cache_->Resolve(workingFolder_, link, false);
  if (!from.linkedFolder.empty()) return LinkedFolderFailure(from.linkedFolder);
  if (!to.linkedFolder.empty()) return LinkedFolderFailure(to.linkedFolder);
  const auto linkAt = [this, &to](const Cache::Resolved& file) {
    const auto name = cache_->EntryOf(file);
    const auto made = cache_->EntryOf(to);
    // Without flags linkat does not follow a link at the existing name, and it fails with EEXIST
    // rather than replace what has the new name.
    return ::linkat(name.folder, name.name.c_str(), made.folder, made.name.c_str(), 0);
  };
  int made = linkAt(from);
  // ENOENT may also mean that the new name's folder is missing; the second try then fails the same
  // way and its error is returned.
  if (made != 0 && errno == ENOENT) {
    from = cache_->Resolve(workingFolder_, existing);
    made = linkAt(from);
  }
  if (made != 0) return FromErrno(errno);
  cache_->Added(to.folder, to.name);
  return Result::Ok();
}

Result OsFiles::OsRename(const std::string& from, const std::string& to) {
  const auto source = cache_->Resolve(workingFolder_, from);
  const auto target = cache_->Resolve(workingFolder_, to);
  if (!source.linkedFolder.empty()) return LinkedFolderFailure(source.linkedFolder);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  // rename replaces a file already at the target without asking. Between file systems it fails
  // with EXDEV, which FromErrno passes on as `otherVolume`.
  if (::rename(source.path.c_str(), target.path.c_str()) != 0) return FromErrno(errno);
  cache_->Forget(source.path);
  // What the cache knew of the target described the entry just replaced, so both names are
  // forgotten.
  cache_->Forget(target.path);
  return Result::Ok();
}

OsFiles::Cache::~Cache() {
  if (appendFd >= 0) ::close(appendFd);
  CloseFolders();
}

// The descriptor of the path last appended to stays open in the cache, so a run of appends to one
// file opens it once; another path closes it and opens its own.
Result OsFiles::OsAppend(const std::string& path, const std::string& text) {
  const auto target = cache_->Resolve(workingFolder_, path);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  if (cache_->appendPath != target.path) {
    if (cache_->appendFd >= 0) ::close(cache_->appendFd);
    // Cleared before the open, so that if the open fails, a later append to the old path does not
    // take its closed descriptor for a live one.
    cache_->appendPath.clear();
    cache_->appendFd =
        ::open(target.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (cache_->appendFd < 0) return FromErrno(errno);
    cache_->appendPath = target.path;
    cache_->Added(target.folder, target.name);
  }
  if (WriteAll(cache_->appendFd, text.data(), text.size())) return Result::Ok();
  const int error = errno;
  ::close(cache_->appendFd);
  // Without this reset the next append or ~Cache would close the number again, and by then it may
  // belong to another file.
  cache_->appendFd = -1;
  cache_->appendPath.clear();
  return Result::Fail(TrimReason(std::strerror(error)));
}

TextReader OsFiles::OsOpenText(const std::string& path) {
  const int fd = cache_->Open(cache_->Resolve(workingFolder_, path, false), kReadFlags);
  if (fd < 0) return TextReader();
  struct stat st {};
  // SIZE_MAX sets no size limit here; only the kind of file can be refused, or fstat can fail.
  const Result readable = CheckSource(fd, SIZE_MAX, st);
  // On success the FILE takes over the descriptor, so it is closed by hand only when there is no
  // FILE.
  std::FILE* file = readable.Done() ? ::fdopen(fd, "rb") : nullptr;
  if (file == nullptr) {
    ::close(fd);
    return TextReader::Unreadable(readable.reason);
  }
  return TextReader(file);
}

Result OsFiles::OsReadBytes(const std::string& path, std::string& bytes, std::size_t limit) {
  const int fd = cache_->Open(cache_->Resolve(workingFolder_, path, false), kReadFlags);
  if (fd < 0) return FromErrno(errno);
  struct stat st {};
  Result result = CheckSource(fd, limit, st);
  if (result.Done()) {
    // The size is the one fstat gave, so bytes added to the file afterwards are not read.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // A file that shrank meanwhile ends early: with 100 bytes expected and 60 read, the string is
    // cut to 60 and has no zero bytes at its end.
    bytes.resize(done);
  }
  ::close(fd);
  return result;
}

Listing OsFiles::OsList(const std::string& folder) {
  Listing listing;
  const std::string path = cache_->Resolve(workingFolder_, folder).path;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    listing.result = FromErrno(errno);
    return listing;
  }
  struct stat st {};
  while (const dirent* entry = ::readdir(dir)) {
    if (IsDotOrDotDot(entry->d_name)) continue;
    unsigned char type = entry->d_type;
    // The few file systems that give no type are asked.
    if (type == DT_UNKNOWN &&
        ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      // IFTODT turns the mode into a directory entry type, so the tests below serve both cases. If
      // the stat fails, the type stays unknown and the entry is listed as neither folder nor file.
      type = IFTODT(st.st_mode);
    }
    DirEntry item{entry->d_name, type == DT_DIR, type == DT_REG};
    // A link that leads to a folder is listed as a folder.
    if (type == DT_LNK) {
      // Flags of 0 follow the link. One that leads to a file, or to nothing, stays neither folder
      // nor file in the listing.
      item.isFolder = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    listing.entries.push_back(std::move(item));
  }
  ::closedir(dir);
  return listing;
}

namespace {

// The stat mode of what `path` leads to, links followed, or 0 when nothing is there; `known` is
// its lstat mode when `seen`.
mode_t FollowedMode(const std::string& path, bool seen, mode_t known) {
  // Only a link needs the further stat. The 0 returned for a missing target matches neither
  // S_ISDIR nor S_ISREG, so callers need no separate test.
  if (seen && !S_ISLNK(known)) return known;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

mode_t OsFiles::Cache::Followed(const std::string& path) {
  mode_t mode = 0;
  const bool seen = ModeOf(path, mode);
  return FollowedMode(path, seen, mode);
}

// A link that leads to a folder counts as a folder.
bool OsFiles::OsIsFolder(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path);
  return target.exists && S_ISDIR(cache_->Followed(target.path));
}

bool OsFiles::OsIsLink(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path);
  // A link among the folders on the way counts too, not just one at the path itself.
  if (!target.linkedFolder.empty()) return true;
  mode_t mode = 0;
  if (cache_->ModeOf(target.path, mode)) return S_ISLNK(mode);
  struct stat st {};
  return ::lstat(target.path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The stamp of a link is its own, not that of the file it leads to. A missing entry gives a
// default FileStamp, as OsCopy uses for a target not found.
FileStamp OsFiles::OsStampOf(const std::string& path) {
  struct stat st {};
  const auto entry = cache_->EntryOf(cache_->Resolve(workingFolder_, path));
  if (::fstatat(entry.folder, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return StampFrom(st);
}

// Links are followed, so a link to a regular file is a file here, though OsList does not list it
// as one.
bool OsFiles::OsIsFile(const std::string& path) {
  const auto target = cache_->Resolve(workingFolder_, path);
  return target.exists && S_ISREG(cache_->Followed(target.path));
}

}  // namespace loadout::platform
