// What the POSIX file services share between their files: errors, checks of sources and
// targets, and the safe write through a temporary file.
#pragma once

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/os_files.h"
#include "platform/os_shared.h"
#include "platform/posix_case_folding.h"
#include "platform/text.h"

namespace loadout::platform {

// Non-blocking, so that opening a FIFO does not wait for a writer; a regular file reads the same.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

Result FromErrno(int error);
bool IsWritable(const struct stat& st);
bool WriteAll(int fd, const char* data, std::size_t size);

// A source must be a regular file of at most `limit` bytes: a FIFO would hang a read and a
// device would never end.
Result CheckSource(int fd, std::size_t limit, struct stat& st);

FileStamp StampFrom(const struct stat& st);

// Whether an entry with the lstat `st` may be replaced: a missing one or a link may; a folder or
// a read-only file may not.
Result CheckTarget(bool found, const struct stat& st);

// A new file of the writer's own: created exclusively, never through a link.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Writes the new file open as `fd` and closes it; false with `error` when either failed.
template <typename Write>
bool WriteAndClose(int fd, const Write& write, int& error) {
  bool ok = write(fd);
  error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok;
}

inline Result Failure(int error) {
  return Result::Fail(TrimReason(std::strerror(error)));
}

// Writes a new file beside `target` and moves it over `target`, which is then either the whole
// new file or as it was.
template <typename Write>
Result WriteThroughTemporary(const FolderEntry& target, const Write& write) {
  const int at = target.folder;
  int fd = -1;
  int error = 0;
  const std::string temporary = MakeTemporary(target.name, [&](const std::string& name) {
    fd = ::openat(at, name.c_str(), kNewFileFlags, 0666);
    error = errno;
    if (fd >= 0) return Creation::kMade;
    return error == EEXIST ? Creation::kNameTaken : Creation::kFailed;
  });
  if (temporary.empty()) return Failure(error);
  bool ok = WriteAndClose(fd, write, error);
  if (ok && ::renameat(at, temporary.c_str(), at, target.name.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (ok) return Result::Ok();
  ::unlinkat(at, temporary.c_str(), 0);
  return Failure(error);
}

// Writes a new file at `target`, which must not be there; a failed write removes it.
template <typename Write>
Result WriteInPlace(const FolderEntry& target, const Write& write) {
  const int fd = ::openat(target.folder, target.name.c_str(), kNewFileFlags, 0666);
  if (fd < 0) return Failure(errno);
  int error = 0;
  if (WriteAndClose(fd, write, error)) return Result::Ok();
  ::unlinkat(target.folder, target.name.c_str(), 0);
  return Failure(error);
}

// Writes a new file at `keep`, then exchanges it with `target` in one call: `target` is then the
// new file and `keep` the old one. `declined` says that nothing was done because `keep` could not
// be made or the file system cannot exchange (or not across these folders): the write may go
// another way.
template <typename Write>
Result WriteExchanging(const FolderEntry& keep, const FolderEntry& target, const Write& write,
                       bool& declined) {
  const int fd = ::openat(keep.folder, keep.name.c_str(), kNewFileFlags, 0666);
  declined = fd < 0;
  if (fd < 0) return Failure(errno);
  // Its bytes start on their way to the disk before it takes the target's place, as a file
  // system like ext4 does by itself for a file renamed over another (but not for an exchange):
  // a crash soon after then leaves the old file or the new one, not an empty one.
  const auto writeAndStart = [&write](int out) {
    return write(out) && (::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE) == 0 ||
                          errno == ENOSYS || errno == EINVAL || errno == ESPIPE);
  };
  int error = 0;
  bool ok = WriteAndClose(fd, writeAndStart, error);
  if (ok && ::renameat2(keep.folder, keep.name.c_str(), target.folder, target.name.c_str(),
                        RENAME_EXCHANGE) != 0) {
    ok = false;
    error = errno;
    declined = error == EINVAL || error == ENOSYS || error == EXDEV || error == EOPNOTSUPP;
  }
  if (ok) return Result::Ok();
  ::unlinkat(keep.folder, keep.name.c_str(), 0);
  return Failure(error);
}

}  // namespace loadout::platform
