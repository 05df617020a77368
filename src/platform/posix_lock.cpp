// The POSIX lock file: flock on a file that stays the one named, removed as it is let go.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os_shared.h"
#include "platform/posix_case_folding.h"
#include "platform/text.h"

namespace loadout::platform {

Result OsFiles::OsTryLock(const std::string& path, FileLock& lock) {
  const auto target = cache_->Resolve(workingFolder_, path);
  if (!target.linkedFolder.empty()) return LinkedFolderFailure(target.linkedFolder);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd =
        ::open(target.path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return Result::Fail(TrimReason(std::strerror(errno)));
    struct stat kind {};
    if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
      ::close(fd);
      return Result::Fail(kNotRegularFile);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return Result::Fail(error == EWOULDBLOCK ? kLockBusy : TrimReason(std::strerror(error)));
    }
    // The holder before may have removed the file as it let go; only the file that is there now
    // counts.
    struct stat held {};
    struct stat now {};
    if (::fstat(fd, &held) == 0 && ::stat(target.path.c_str(), &now) == 0 &&
        held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
      lock.handle_ = fd;
      lock.path_ = target.path;
      return Result::Ok();
    }
    ::close(fd);
  }
  return Result::Fail(kLockBusy);
}

void FileLock::Release() {
  if (handle_ == kNone) return;
  ::unlink(path_.c_str());  // while still held, so that no one locks a file on its way out
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

}  // namespace loadout::platform
