// File services of the operating system, seen through the "\"-joined paths the rest of the tool
// builds. This is the only place that turns such a path into a path of the OS.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace loadout::platform {

enum class Outcome { kDone, kAbsent, kFailed };

// What one file operation did. `reason` holds the OS's own text when it failed or found nothing.
struct Result {
  Outcome outcome = Outcome::kDone;
  std::string reason;

  bool Done() const { return outcome == Outcome::kDone; }
  bool Absent() const { return outcome == Outcome::kAbsent; }
  bool Failed() const { return outcome == Outcome::kFailed; }

  static Result Ok() { return {}; }
  static Result Absent(std::string why) { return {Outcome::kAbsent, std::move(why)}; }
  static Result Fail(std::string why) { return {Outcome::kFailed, std::move(why)}; }
};

struct DirEntry {
  std::string name;
  bool isFolder = false;
};

struct Listing {
  Result result;
  std::vector<DirEntry> entries;  // in the order the OS delivers them, "." and ".." included
};

// A path of this many characters or more cannot be opened, whatever the OS would allow.
inline constexpr std::size_t kMaxPathLength = 260;

// Reads a text file line by line: LF or CRLF ends a line, a lone CR is dropped, byte 26 ends the
// text, lines have no length limit. A file that could not be opened reads as empty lines.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::FILE* file) : file_(file) {}
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  bool IsOpen() const { return file_ != nullptr; }
  // The next line without its line end; empty past the end of the text.
  std::string NextLine();

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  bool ended_ = false;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  char buffer_[4096] = {};
};

// Appends `line` and the CRLF that ends every written line.
inline void AppendLine(std::string& text, std::string_view line) {
  text.append(line);
  text.append("\r\n");
}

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
  // Copies a whole file, replacing the target. Absent when the source does not exist.
  virtual Result Copy(const std::string& source, const std::string& target);
  // Replaces a file with `content` through a temporary file beside it, so that a failed write
  // leaves the earlier file whole. A read-only target is not replaced.
  virtual Result Replace(const std::string& path, const std::string& content);
  virtual TextReader OpenText(const std::string& path);
  // The whole file; fails without reading when it holds more than `limit` bytes.
  virtual Result ReadBytes(const std::string& path, std::string& bytes, std::size_t limit);
  virtual Listing List(const std::string& folder);
  virtual bool IsFolder(const std::string& path);
  virtual bool IsFile(const std::string& path);

  // The OS path that a joined path leads to, for messages and for libraries outside the core.
  std::string NativePath(const std::string& path);
  // The folder relative paths are taken from, as an absolute OS path.
  std::string WorkingFolder();

 private:
  // The OS calls behind the methods above, each given a path within the limit.
  Result OsMakeFolder(const std::string& path);
  Result OsRemove(const std::string& path);
  Result OsCopy(const std::string& source, const std::string& target);
  Result OsReplace(const std::string& path, const std::string& content);
  TextReader OsOpenText(const std::string& path);
  Result OsReadBytes(const std::string& path, std::string& bytes, std::size_t limit);
  Listing OsList(const std::string& folder);
  bool OsIsFolder(const std::string& path);
  bool OsIsFile(const std::string& path);

  struct Cache;
  std::unique_ptr<Cache> cache_;
  std::string workingDir_;
};

// Full path of the running executable as the OS reports it.
std::string ExecutablePath();

// Asks the desktop to run a launch script in the working directory, minimised, without waiting.
// `owner` is the window that asks, or null.
Result OpenScript(const std::string& path, void* owner);

// The reason given for a file too large to read.
std::string TooLarge(std::size_t size, std::size_t limit);

// True in the Windows build.
bool IsWindows();

// The OS's description of an error number, with trailing blanks and periods cut.
std::string TrimReason(std::string text);

}  // namespace loadout::platform
