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

// What a copy knows of its target before it writes: the entry there, if any, and what it holds.
struct CopyTarget {
  OsFiles::Cache::Resolved to;
  FolderEntry existing{AT_FDCWD, {}};
  struct stat st {};
  bool found = false;
  // What the target holds, known without reading it: it still bears the stamp it was written
  // with.
  const FileFingerprint* known = nullptr;
  // The new file's stamp, taken before it replaces the target; a rename keeps it.
  FileStamp stamp;
};

// The write of a copy's bytes, into a new file open as `out`, noting its stamp where wanted.
template <typename Bytes>
auto Writer(const Bytes& bytes, CopyTarget& target, const CopyWatch& notes) {
  return [&bytes, &target, &notes](int out) {
    if (!bytes(out)) return false;
    struct stat made {};
    if (notes.stampWanted) target.stamp = ::fstat(out, &made) == 0 ? StampFrom(made) : FileStamp();
    return true;
  };
}

// False when the caller declines the write; the copy then fails with its reason.
bool BeforeWriting(const CopyWatch& notes, const FileFingerprint* replaced) {
  return !notes.beforeWrite || notes.beforeWrite(replaced);
}

// Where the file system can, writes the new file where the old one is to be kept and trades the
// two; `exchanged` false when it did not (declined, or it cannot).
template <typename Write>
Result TryExchange(OsFiles::Cache& cache, const std::string& workingFolder, CopyTarget& target,
                   CopyWatch& notes, const FileFingerprint* replaced,
                   const FileFingerprint& incoming, const Write& write, bool& exchanged) {
  exchanged = false;
  const auto keep = cache.Resolve(workingFolder, notes.keepAs, false);
  if (!keep.linkedFolder.empty() || !notes.beforeExchange ||
      !notes.beforeExchange(replaced, incoming)) {
    return Result::Ok();
  }
  bool declined = false;
  const Result result = WriteExchanging(cache.EntryOf(keep), target.existing, write, declined);
  exchanged = !declined;
  if (declined) cache.exchanges = false;
  if (result.Done()) cache.Added(keep.folder, keep.name);
  return result;
}

// A game file is small: read once, it is compared, fingerprinted and written from memory.
Result CopySmall(OsFiles::Cache& cache, const std::string& workingFolder, const SmallFile& small,
                 CopyTarget& target, CopyWatch& notes) {
  FileFingerprint replaced;
  bool same = false;
  bool compared = target.known != nullptr && *target.known != small.print;
  if (compared) {
    replaced = *target.known;
  } else {
    compared = target.found && SameSizeContent(small, target.existing, target.st, replaced, same);
  }
  notes.written = small.print;
  if (same) return Result::Ok();
  const auto bytes = [&small](int out) {
    return WriteAll(out, small.bytes.data(), small.bytes.size());
  };
  const auto write = Writer(bytes, target, notes);
  const FileFingerprint* const before = compared ? &replaced : nullptr;
  if (target.found && S_ISREG(target.st.st_mode) && !notes.keepAs.empty() && cache.exchanges) {
    bool exchanged = false;
    const Result result =
        TryExchange(cache, workingFolder, target, notes, before, small.print, write, exchanged);
    if (exchanged) return result;
  }
  if (!BeforeWriting(notes, before)) return Result::Fail(notes.declined);
  return notes.inPlace && !target.found ? WriteInPlace(target.existing, write)
                                        : WriteThroughTemporary(target.existing, write);
}

// A larger file is compared and copied as a stream, and fingerprinted from the source still open:
// the copy holds its bytes.
Result CopyStream(int in, const struct stat& from, CopyTarget& target, CopyWatch& notes,
                  bool watched) {
  Result result = Result::Ok();
  if (!(target.found && SameContent(in, from, target.existing, target.st))) {
    if (!BeforeWriting(notes, target.known)) return Result::Fail(notes.declined);
    const auto bytes = [in](int out) { return CopyContent(in, out); };
    const auto write = Writer(bytes, target, notes);
    result = notes.inPlace && !target.found ? WriteInPlace(target.existing, write)
                                            : WriteThroughTemporary(target.existing, write);
  }
  if (result.Done() && watched && !Fingerprint(in, notes.written)) {
    result = Result::Fail(TrimReason(std::strerror(errno)));
  }
  return result;
}

}  // namespace

Result OsFiles::OsCopy(const std::string& source, const std::string& target, CopyWatch* watch) {
  CopyTarget into;
  into.to = cache_->Resolve(workingFolder_, target, false);
  if (!into.to.linkedFolder.empty()) return LinkedFolderFailure(into.to.linkedFolder);
  const int in = cache_->Open(cache_->Resolve(workingFolder_, source, false), kReadFlags);
  if (in < 0) return FromErrno(errno);
  struct stat from {};
  Result result = CheckSource(in, kMaxCopySize, from);
  into.existing = result.Done() ? cache_->ExistingLeaf(into.to, into.st, into.found)
                                : FolderEntry{AT_FDCWD, into.to.path};
  if (result.Done()) result = CheckTarget(into.found, into.st);
  CopyWatch unwatched;
  CopyWatch& notes = watch != nullptr ? *watch : unwatched;
  if (into.found && S_ISREG(into.st.st_mode) && notes.knownStamp.Known() &&
      StampFrom(into.st) == notes.knownStamp) {
    into.known = &notes.knownPrint;
  }
  into.stamp = into.found ? StampFrom(into.st) : FileStamp();
  SmallFile small;
  if (result.Done() && small.Read(in, from)) {
    result = CopySmall(*cache_, workingFolder_, small, into, notes);
  } else if (result.Done()) {
    result = CopyStream(in, from, into, notes, watch != nullptr);
  }
  ::close(in);
  if (result.Done() && notes.stampWanted) notes.writtenStamp = into.stamp;
  // What was there is forgotten; an entry of the name as spelled is added, which forgets it too.
  const FolderEntry& existing = into.existing;
  if (result.Done() && existing.name == into.to.name) {
    cache_->Added(into.to.folder, into.to.name);
  } else if (result.Done()) {
    cache_->Changed(existing.folder == AT_FDCWD ? existing.name
                                                : into.to.folder + "/" + existing.name);
  }
  return result;
}

}  // namespace loadout::platform
