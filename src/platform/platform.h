// File services of the operating system, seen through the "\"-joined paths the rest of the tool
// builds. This is the only place that turns such a path into a path of the OS.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace loadout::platform {

// kUnusable: the file is there but cannot serve as one (a FIFO, a device, a folder).
enum class Outcome { kDone, kAbsent, kUnusable, kFailed };

// What one file operation did. `reason` holds the OS's own text when it failed or found nothing.
struct Result {
  Outcome outcome = Outcome::kDone;
  std::string reason;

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
using BeforeWrite = std::function<void(const FileFingerprint* replaced)>;

// What a copy is told of its target, and tells of the file it leaves there.
struct CopyWatch {
  // The stamp and fingerprint the target had when last written. A target that still bears the
  // stamp is taken to hold that fingerprint without being read, unless the source has the same
  // one: the two are then compared byte for byte, so that no write is left out on trust.
  FileStamp knownStamp;
  FileFingerprint knownPrint;
  // Called once the copy is sure to write, before the target is replaced; a target that already
  // holds the source's bytes is left alone, without the call.
  BeforeWrite beforeWrite;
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
  std::vector<DirEntry> entries;  // in the order the OS delivers them, "." and ".." included
};

// A path of this many characters or more cannot be opened, whatever the OS would allow.
inline constexpr std::size_t kMaxPathLength = 260;

// No real name or statistic comes near this; a longer line is a broken or hostile file.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

// No game file comes near this; a larger source is refused rather than copied.
inline constexpr std::size_t kMaxCopySize = 256 * 1024 * 1024;

// What the file services say of a source that is no regular file.
inline constexpr char kNotRegularFile[] = "not a regular file";

// What TryLock says when another writer holds the lock.
inline constexpr char kLockBusy[] = "another writer holds the lock";

// Reads a text file line by line: LF or CRLF ends a line, a lone CR is dropped, byte 26 ends the
// text. A file that could not be opened reads as empty lines; so does the rest of a file once a
// line passes kMaxLineLength, and Problem() then says why.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::FILE* file) : file_(file) {}
  // A reader of a file that is there but could not be read as text.
  static TextReader Unreadable(std::string why);
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  bool IsOpen() const { return file_ != nullptr; }
  // The next line without its line end; empty past the end of the text.
  std::string NextLine();
  // Whether the text has no more lines.
  bool AtEnd();
  // Why the text, or its rest, could not be read; empty when nothing went wrong.
  const std::string& Problem() const { return problem_; }

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  std::string problem_;
  bool ended_ = false;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  char buffer_[4096] = {};
};

// An exclusive lock on a lock file, taken without waiting. It goes, file and all, when the object
// is destroyed, and the OS lets go of it when the process ends however it ends.
class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool Held() const { return handle_ != kNone; }

 private:
  friend class Files;
  static constexpr std::intptr_t kNone = -1;
  void Release();

  std::intptr_t handle_ = kNone;  // a file descriptor or a HANDLE
  std::string path_;
};

// The file services of one operation (an Apply, a listing, a start-up). Relative paths are taken
// from `workingDir` when it is set, else from the process's working directory. Folder look-ups are
// cached until the object is destroyed, so make a new one for each operation. The methods are
// virtual so that tests can inject faults.
class Files {
 public:
  explicit Files(std::string workingDir = {});
  virtual ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Creates one folder level. An existing folder counts as done; a missing parent fails.
  virtual Result MakeFolder(const std::string& path);
  virtual Result Remove(const std::string& path);
  // Removes an empty folder; one that holds anything stays, and the OS's reason is returned.
  virtual Result RemoveFolder(const std::string& path);
  // Removes a folder and everything in it; a link in it is removed itself, never followed. The
  // first failure is returned, and what could not be removed stays.
  virtual Result RemoveTree(const std::string& path);
  // Copies a whole file through a temporary file beside the target and a rename, so that a copy
  // that fails leaves the earlier target whole and a link in the target's place is replaced, not
  // written through. Absent when the source does not exist; unusable when it is no regular file.
  // A read-only target, a source over kMaxCopySize and a target below a linked folder are refused.
  virtual Result Copy(const std::string& source, const std::string& target,
                      CopyWatch* watch = nullptr);
  // Replaces a file with `content` through a temporary file of its own beside it, so that a failed
  // write leaves the earlier file whole. A read-only target is not replaced.
  virtual Result Replace(const std::string& path, const std::string& content);
  // Makes a new file holding `content` in a folder of the caller's own that no one reads until it
  // is whole (a variant being built): written in place, created exclusively, without a temporary
  // file. A failed write leaves no file behind; a file already there is not replaced. The Windows
  // build writes through a temporary file as Replace does.
  virtual Result MakeFile(const std::string& path, const std::string& content);
  // Gives the file at `existing` a second name, `link`, which must not exist yet: a hard link,
  // so that the bytes are kept without being copied. Fails where the file system has no hard
  // links or the two names are on different volumes.
  virtual Result HardLink(const std::string& existing, const std::string& link);
  // Moves a file to `to`, replacing a file there, or a folder to a name that is free; within one
  // volume.
  virtual Result Rename(const std::string& from, const std::string& to);
  // Adds `text` at the end of the file, which is made when missing.
  virtual Result Append(const std::string& path, const std::string& text);
  virtual TextReader OpenText(const std::string& path);
  // The whole file; fails without reading when it holds more than `limit` bytes.
  virtual Result ReadBytes(const std::string& path, std::string& bytes, std::size_t limit);
  virtual Listing List(const std::string& folder);
  virtual bool IsFolder(const std::string& path);
  virtual bool IsFile(const std::string& path);
  // Whether the entry at `path`, or a folder on the way to it, is a link (a symbolic link, a
  // junction or another reparse point).
  virtual bool IsLink(const std::string& path);

  // The stamp of the entry at `path` (not followed if a link); unknown when there is none or the
  // OS tells none.
  FileStamp StampOf(const std::string& path);

  // Takes the lock file at `path`, made if missing. Fails at once with kLockBusy when another
  // writer holds it.
  Result TryLock(const std::string& path, FileLock& lock);

  // The OS path that a joined path leads to, for messages and for libraries outside the core.
  std::string NativePath(const std::string& path);
  // The folder relative paths are taken from, as an absolute OS path.
  std::string WorkingFolder();

 private:
  // The OS calls behind the methods above, each given a path within the limit.
  Result OsMakeFolder(const std::string& path);
  Result OsRemove(const std::string& path);
  Result OsRemoveFolder(const std::string& path);
  Result OsRemoveTree(const std::string& path);
  Result OsCopy(const std::string& source, const std::string& target, CopyWatch* watch);
  Result OsReplace(const std::string& path, const std::string& content);
  Result OsMakeFile(const std::string& path, const std::string& content);
  Result OsHardLink(const std::string& existing, const std::string& link);
  Result OsRename(const std::string& from, const std::string& to);
  Result OsAppend(const std::string& path, const std::string& text);
  TextReader OsOpenText(const std::string& path);
  Result OsReadBytes(const std::string& path, std::string& bytes, std::size_t limit);
  Listing OsList(const std::string& folder);
  bool OsIsFolder(const std::string& path);
  bool OsIsFile(const std::string& path);
  bool OsIsLink(const std::string& path);
  FileStamp OsStampOf(const std::string& path);
  Result OsTryLock(const std::string& path, FileLock& lock);

  struct Cache;
  std::unique_ptr<Cache> cache_;
  std::string workingDir_;
};

// `path` made absolute against the process's working folder, as the shell that typed it meant it,
// without trailing separators.
std::string AbsolutePath(const std::string& path);

// The program's arguments after its name, paths in the core's encoding; on Windows taken from the
// wide command line, which holds every character, and the console then prints UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Full path of the running executable as the OS reports it.
std::string ExecutablePath();

// Asks the desktop to run a launch script in the working directory, minimised, without waiting.
// `owner` is the window that asks, or null.
Result OpenScript(const std::string& path, void* owner);

// The reason given for a file too large to read.
std::string TooLarge(std::size_t size, std::size_t limit);

// True in the Windows build.
bool IsWindows();

// Whether `name` is a temporary file of the file services' naming ("<target>.loadout-<id>-<n>")
// whose writer, another process, has ended: a killed run's leftover, safe to remove.
bool IsLeftoverTemporary(std::string_view name);

}  // namespace loadout::platform
