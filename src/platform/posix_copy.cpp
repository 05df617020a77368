// POSIX copies: small files read once and written from memory, larger ones copied in the kernel;
// a target that already holds the bytes is not written.
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_case_folding.h"
#include "platform/posix_shared.h"

namespace loadout::platform {

namespace {

constexpr int kTargetReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Copies in the kernel where the file systems allow it; one that does not says so at once.
bool CopyContent(int in, int out) {
  for (bool first = true;; first = false) {
    const ssize_t n = ::sendfile(out, in, nullptr, 1 << 30);
    if (n > 0) continue;
    if (n == 0) return true;
    if (errno == EINTR) continue;
    if (first && (errno == EINVAL || errno == ENOSYS)) break;
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) return false;
  }
}

// Whether the regular file at `path` (lstat `target`) already holds what `in` (fstat `source`)
// holds, so that a copy has nothing to write: an Apply again of a mostly unchanged selection
// then reads instead of writing. `in` is read with pread and keeps its position.
bool SameContent(int in, const struct stat& source, const FolderEntry& path,
                 const struct stat& target) {
  if (!S_ISREG(target.st_mode) || target.st_size != source.st_size) return false;
  const int fd = ::openat(path.folder, path.name.c_str(), kTargetReadFlags);
  if (fd < 0) return false;
  static thread_local char ours[1 << 15];
  static thread_local char theirs[1 << 15];
  bool same = true;
  for (off_t at = 0; same && at < source.st_size;) {
    const ssize_t n = ::pread(in, ours, sizeof ours, at);
    same = n > 0 && ::pread(fd, theirs, static_cast<std::size_t>(n), at) == n &&
           std::memcmp(ours, theirs, static_cast<std::size_t>(n)) == 0;
    at += n;
  }
  ::close(fd);
  return same;
}

bool Fingerprint(int fd, FileFingerprint& print) {
  print = FileFingerprint();
  static thread_local char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    print.Add(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// A source of at most kSmallFileSize bytes, read whole with one call.
constexpr std::size_t kSmallFileSize = 1 << 16;

// Its own buffer, not one shared: the call before the write may copy another file meanwhile.
struct SmallFile {
  std::string bytes;
  FileFingerprint print;

  // False when the file is larger than a small one, or could not be read whole; the caller then
  // copies it as a stream.
  bool Read(int in, const struct stat& source) {
    if (static_cast<std::size_t>(source.st_size) > kSmallFileSize) return false;
    bytes.resize(static_cast<std::size_t>(source.st_size) + 1);  // one more: a file that grew
    ssize_t n;
    do {
      n = ::pread(in, bytes.data(), bytes.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n != source.st_size) return false;
    bytes.resize(static_cast<std::size_t>(n));
    print = FingerprintOf(bytes);
    return true;
  }
};

// Reads the regular file at `path` (lstat `target`) whole when it has the small source's size:
// `same` tells whether it holds the same bytes, `print` what it held before it is replaced. False
// when it has another size or could not be read.
bool SameSizeContent(const SmallFile& small, const FolderEntry& path, const struct stat& target,
                     FileFingerprint& print, bool& same) {
  const std::size_t size = small.bytes.size();
  if (!S_ISREG(target.st_mode) || static_cast<std::size_t>(target.st_size) != size) return false;
  const int fd = ::openat(path.folder, path.name.c_str(), kTargetReadFlags);
  if (fd < 0) return false;
  std::string theirs(size + 1, '\0');
  const ssize_t n = ::pread(fd, theirs.data(), theirs.size(), 0);
  ::close(fd);
  if (n < 0 || static_cast<std::size_t>(n) != size) return false;
  theirs.resize(size);
  print = FingerprintOf(theirs);
  same = theirs == small.bytes;
  return true;
}

}  // namespace

Result OsFiles::OsCopy(const std::string& source, const std::string& target, CopyWatch* watch) {
  const auto to = cache_->Resolve(workingDir_, target, false);
  if (!to.linkedFolder.empty()) return LinkedFolderFailure(to.linkedFolder);
  const int in = cache_->Open(cache_->Resolve(workingDir_, source, false), kReadFlags);
  if (in < 0) return FromErrno(errno);
  struct stat from {};
  Result result = CheckSource(in, kMaxCopySize, from);
  struct stat st {};
  bool found = false;
  const Cache::Entry existing =
      result.Done() ? cache_->ExistingLeaf(to, st, found) : Cache::Entry{AT_FDCWD, to.path};
  if (result.Done()) result = CheckTarget(found, st);
  CopyWatch unwatched;
  CopyWatch& notes = watch != nullptr ? *watch : unwatched;
  // A target that still bears the stamp it was written with holds what was written then.
  const FileFingerprint* known =
      found && S_ISREG(st.st_mode) && notes.knownStamp.Known() && StampFrom(st) == notes.knownStamp
          ? &notes.knownPrint
          : nullptr;
  const auto beforeWrite = [&notes](const FileFingerprint* replaced) {
    if (notes.beforeWrite) notes.beforeWrite(replaced);
  };
  // The new file's stamp is taken before it replaces the target; a rename keeps it.
  FileStamp stamp = found ? StampFrom(st) : FileStamp();
  const auto stampOf = [&stamp, &notes](int out) {
    struct stat made {};
    if (notes.stampWanted) stamp = ::fstat(out, &made) == 0 ? StampFrom(made) : FileStamp();
    return true;
  };
  // A game file is small: read once, it is compared, fingerprinted and written from memory.
  SmallFile small;
  if (result.Done() && small.Read(in, from)) {
    FileFingerprint replaced;
    bool same = false;
    bool compared = known != nullptr && *known != small.print;
    if (compared) {
      replaced = *known;
    } else {
      compared = found && SameSizeContent(small, existing, st, replaced, same);
    }
    const auto write = [&small, &stampOf](int out) {
      return WriteAll(out, small.bytes.data(), small.bytes.size()) && stampOf(out);
    };
    bool exchanged = false;
    if (!same && found && S_ISREG(st.st_mode) && !notes.keepAs.empty() && cache_->exchanges) {
      const auto keep = cache_->Resolve(workingDir_, notes.keepAs, false);
      if (keep.linkedFolder.empty() && notes.beforeExchange &&
          notes.beforeExchange(compared ? &replaced : nullptr, small.print)) {
        bool declined = false;
        result = WriteExchanging(cache_->EntryOf(keep), existing, write, declined);
        exchanged = !declined;
        if (declined) cache_->exchanges = false;
        if (result.Done()) cache_->Added(keep.folder, keep.name);
      }
    }
    if (!same && !exchanged) {
      beforeWrite(compared ? &replaced : nullptr);
      result = notes.inPlace && !found ? WriteInPlace(existing, write)
                                       : WriteThroughTemporary(existing, write);
    }
    notes.written = small.print;
  } else if (result.Done()) {
    if (!(found && SameContent(in, from, existing, st))) {
      beforeWrite(known);
      const auto write = [in, &stampOf](int out) { return CopyContent(in, out) && stampOf(out); };
      result = notes.inPlace && !found ? WriteInPlace(existing, write)
                                       : WriteThroughTemporary(existing, write);
    }
    // From the source still open: the copy holds its bytes.
    if (result.Done() && watch != nullptr && !Fingerprint(in, notes.written)) {
      result = Result::Fail(TrimReason(std::strerror(errno)));
    }
  }
  ::close(in);
  if (result.Done() && notes.stampWanted) notes.writtenStamp = stamp;
  // What was there is forgotten; an entry of the name as spelled is added, which forgets it too.
  if (result.Done() && existing.name == to.name) {
    cache_->Added(to.folder, to.name);
  } else if (result.Done()) {
    cache_->Changed(existing.folder == AT_FDCWD ? existing.name : to.folder + "/" + existing.name);
  }
  return result;
}

}  // namespace loadout::platform
