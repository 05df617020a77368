// The file services the core works through, seen as the "\"-joined paths the rest of the tool
// builds: an interface, with the operating system's implementation (OsFiles) beside it and a
// base for services that watch or change what passes (ForwardingFiles).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"
#include "platform/text_reader.h"

namespace loadout::platform {

// kUnusable: the file is there but cannot serve as one (a FIFO, a device, a folder).
enum class Outcome { kDone, kAbsent, kUnusable, kFailed };

// What one file operation did. `reason` holds the OS's own text when it failed or found nothing.
struct Result {
  Outcome outcome = Outcome::kDone;
  std::string reason;
  // A rename that failed because the two names are on different volumes, which a copy can do.
  bool otherVolume = false;

  bool Done() const { return outcome == Outcome::kDone; }
  bool Absent() const { return outcome == Outcome::kAbsent; }
  bool Unusable() const { return outcome == Outcome::kUnusable; }
  bool Failed() const { return outcome == Outcome::kFailed; }

  static Result Ok() { return {}; }
  static Result Absent(std::string why) { return {Outcome::kAbsent, std::move(why)}; }
  static Result Unusable(std::string why) { return {Outcome::kUnusable, std::move(why)}; }
  static Result Fail(std::string why) { return {Outcome::kFailed, std::move(why)}; }
};

// A file's size and the FNV-1a hash of its bytes: enough to tell later whether it changed.
struct FileFingerprint {
  std::uint64_t size = 0;
  std::uint64_t hash = 0xcbf29ce484222325ull;

  void Add(const char* data, std::size_t length);
  bool operator==(const FileFingerprint& other) const {
    return size == other.size && hash == other.hash;
  }
  bool operator!=(const FileFingerprint& other) const { return !(*this == other); }
};

FileFingerprint FingerprintOf(std::string_view bytes);

// What the file system tells of a file without reading it: its size, when it was last written
// (nanoseconds) and which file it is (the inode). A file that still bears the stamp it had when
// written was not written since, unless in the same tick of the file system's clock.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t modified = 0;
  std::uint64_t id = 0;  // 0: unknown, where the OS tells none

  bool Known() const { return id != 0; }
  bool operator==(const FileStamp& other) const {
    return size == other.size && modified == other.modified && id == other.id;
  }
};

// Called by a copy that is about to replace its target. `replaced` is the fingerprint of the file
// about to be replaced where the copy knows it (read whole anyway, or known by its stamp), so
// that no one reads it again; null otherwise.
// Returns false to stop the copy before it writes; it then fails with CopyWatch::declined.
using BeforeWrite = std::function<bool(const FileFingerprint* replaced)>;

// What a copy is told of its target, and tells of the file it leaves there.
struct CopyWatch {
  // The stamp and fingerprint the target had when last written. A target that still bears the
  // stamp is taken to hold that fingerprint without being read, unless the source has the same
  // one: the two are then compared byte for byte, so that no write is left out on trust.
  FileStamp knownStamp;
  FileFingerprint knownPrint;
  // Called once the copy is sure to write, before the target is replaced; a target that already
  // holds the source's bytes is left alone, without the call. Declined, the copy writes nothing
  // and fails with `declined`.
  BeforeWrite beforeWrite;
  std::string declined;
  // Where the file the copy replaces is to be kept, or empty. Where the file system can, the new
  // file is written there and then trades places with the target in one call, so that keeping
  // the old file costs neither a copy nor a second name. `beforeExchange` is then called in place
  // of `beforeWrite`, before anything is made, with the incoming bytes' fingerprint; false
  // declines. Where it cannot, the copy goes on as without `keepAs`.
  std::string keepAs;
  std::function<bool(const FileFingerprint* replaced, const FileFingerprint& incoming)>
      beforeExchange;
  // The target lies in a folder of the caller's own that no one reads until it is whole (a
  // variant being built): a target that is not there is written in place, created exclusively,
  // without a temporary file. A failed write leaves no file behind.
  bool inPlace = false;
  // When done: the fingerprint of what the target holds, and, when `stampWanted`, its stamp
  // (unknown where the OS tells none).
  bool stampWanted = false;
  FileFingerprint written;
  FileStamp writtenStamp;
};

struct DirEntry {
  std::string name;
  bool isFolder = false;
  // A regular file that is no link, as the listing alone tells it; false where it cannot tell
  // (Windows: a file there may lead elsewhere), so that a caller who must know asks.
  bool isPlainFile = false;
};

struct Listing {
  Result result;
  std::vector<DirEntry> entries;  // in the order the OS delivers them, without "." and ".."
};

// A path of this many characters or more cannot be opened, whatever the OS would allow.
inline constexpr std::size_t kMaxPathLength = 260;

// No game file comes near this; a larger source is refused rather than copied.
inline constexpr std::size_t kMaxCopySize = 256 * 1024 * 1024;

// What the file services say of a source that is no regular file.
inline constexpr char kNotRegularFile[] = "not a regular file";

// What TryLock says when another writer holds the lock.
inline constexpr char kLockBusy[] = "another writer holds the lock";

// The file services of one operation (an Apply, a listing, a start-up). Relative paths are taken
// from the services' working folder. An implementation may cache what it looked up for its own
// life, so make a new one for each operation.
class Files {
 public:
  Files() = default;
  virtual ~Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Creates one folder level. An existing folder counts as done; a missing parent fails.
  virtual Result MakeFolder(const std::string& path) = 0;
  virtual Result Remove(const std::string& path) = 0;
  // Removes an empty folder; one that holds anything stays, and the OS's reason is returned.
  virtual Result RemoveFolder(const std::string& path) = 0;
  // Removes a folder and everything in it; a link in it is removed itself, never followed. The
  // first failure is returned, and what could not be removed stays.
  virtual Result RemoveTree(const std::string& path) = 0;
  // Copies a whole file through a temporary file beside the target and a rename, so that a copy
  // that fails leaves the earlier target whole and a link in the target's place is replaced, not
  // written through. Absent when the source does not exist; unusable when it is no regular file.
  // A read-only target, a source over kMaxCopySize and a target below a linked folder are refused.
  virtual Result Copy(const std::string& source, const std::string& target,
                      CopyWatch* watch = nullptr) = 0;
  // Replaces a file with `content` through a temporary file of its own beside it, so that a failed
  // write leaves the earlier file whole. A read-only target is not replaced.
  virtual Result Replace(const std::string& path, const std::string& content) = 0;
  // Makes a new file holding `content` in a folder of the caller's own that no one reads until it
  // is whole (a variant being built): written in place, created exclusively, without a temporary
  // file. A failed write leaves no file behind; a file already there is not replaced. The Windows
  // build writes through a temporary file as Replace does.
  virtual Result MakeFile(const std::string& path, const std::string& content) = 0;
  // Gives the file at `existing` a second name, `link`, which must not exist yet: a hard link,
  // so that the bytes are kept without being copied. Fails where the file system has no hard
  // links or the two names are on different volumes.
  virtual Result HardLink(const std::string& existing, const std::string& link) = 0;
  // Moves a file to `to`, replacing a file there, or a folder to a name that is free; within one
  // volume.
  virtual Result Rename(const std::string& from, const std::string& to) = 0;
  // Adds `text` at the end of the file, which is made when missing.
  virtual Result Append(const std::string& path, const std::string& text) = 0;
  virtual TextReader OpenText(const std::string& path) = 0;
  // The whole file; fails without reading when it holds more than `limit` bytes.
  virtual Result ReadBytes(const std::string& path, std::string& bytes, std::size_t limit) = 0;
  virtual Listing List(const std::string& folder) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
  virtual bool IsFile(const std::string& path) = 0;
  // Whether the entry at `path`, or a folder on the way to it, is a link (a symbolic link, a
  // junction or another reparse point).
  virtual bool IsLink(const std::string& path) = 0;
  // The stamp of the entry at `path` (not followed if a link); unknown when there is none or the
  // OS tells none.
  virtual FileStamp StampOf(const std::string& path) = 0;
  // Takes the lock file at `path`, made if missing. Fails at once with kLockBusy when another
  // writer holds it.
  virtual Result TryLock(const std::string& path, FileLock& lock) = 0;
  // From now on `path` is taken by its exact name: where it is missing, no entry in another letter
  // case stands for it, and a write there makes it. For a file that a program opens by its exact
  // name on a file system that tells letter cases apart. Returns the entries beside it whose
  // names differ from its own in letter case alone, which such a program does not open; none
  // where the file system takes all those names for one file.
  virtual std::vector<std::string> TakeExactly(const std::string& path) = 0;
  // The OS path that a joined path leads to, for messages and for libraries outside the core.
  virtual std::string NativePath(const std::string& path) = 0;
  // The folder relative paths are taken from, as an absolute OS path.
  virtual std::string WorkingFolder() = 0;
};

// Passes every call on to `inner`: the base of services that record or change some calls (the
// history of a mod, the tests' injected faults) and leave the rest to the services they wrap.
class ForwardingFiles : public Files {
 public:
  explicit ForwardingFiles(Files& inner) : inner_(inner) {}

  Result MakeFolder(const std::string& path) override { return inner_.MakeFolder(path); }
  Result Remove(const std::string& path) override { return inner_.Remove(path); }
  Result RemoveFolder(const std::string& path) override { return inner_.RemoveFolder(path); }
  Result RemoveTree(const std::string& path) override { return inner_.RemoveTree(path); }
  Result Copy(const std::string& source, const std::string& target,
              CopyWatch* watch = nullptr) override {
    return inner_.Copy(source, target, watch);
  }
  Result Replace(const std::string& path, const std::string& content) override {
    return inner_.Replace(path, content);
  }
  Result MakeFile(const std::string& path, const std::string& content) override {
    return inner_.MakeFile(path, content);
  }
  Result HardLink(const std::string& existing, const std::string& link) override {
    return inner_.HardLink(existing, link);
  }
  Result Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  Result Append(const std::string& path, const std::string& text) override {
    return inner_.Append(path, text);
  }
  TextReader OpenText(const std::string& path) override { return inner_.OpenText(path); }
  Result ReadBytes(const std::string& path, std::string& bytes, std::size_t limit) override {
    return inner_.ReadBytes(path, bytes, limit);
  }
  Listing List(const std::string& folder) override { return inner_.List(folder); }
  bool IsFolder(const std::string& path) override { return inner_.IsFolder(path); }
  bool IsFile(const std::string& path) override { return inner_.IsFile(path); }
  bool IsLink(const std::string& path) override { return inner_.IsLink(path); }
  FileStamp StampOf(const std::string& path) override { return inner_.StampOf(path); }
  Result TryLock(const std::string& path, FileLock& lock) override {
    return inner_.TryLock(path, lock);
  }
  std::vector<std::string> TakeExactly(const std::string& path) override {
    return inner_.TakeExactly(path);
  }
  std::string NativePath(const std::string& path) override { return inner_.NativePath(path); }
  std::string WorkingFolder() override { return inner_.WorkingFolder(); }

 protected:
  Files& Inner() { return inner_; }

 private:
  Files& inner_;
};

// Makes each missing folder on the way to `path`, a file's path. False with the reason in
// `failure`.
bool MakeFoldersTo(Files& files, const std::string& path, Result& failure);

// Whether `folder` can be listed and holds nothing.
bool IsEmptyFolder(Files& files, const std::string& folder);

// The reason given for a file too large to read.
std::string TooLarge(std::size_t size, std::size_t limit);

// Makes file services whose working folder is `folder` (empty: the process's own): the OS's in
// the programs, others where a test injects faults.
using FilesFactory = std::function<std::unique_ptr<Files>(const std::string& folder)>;

// Whether `name` is a temporary file of the file services' naming ("<target>.loadout-<id>-<n>")
// whose writer, another process, has ended: a killed run's leftover, safe to remove.
bool IsLeftoverTemporary(std::string_view name);

}  // namespace loadout::platform
