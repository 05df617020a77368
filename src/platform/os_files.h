// The file services of the operating system: the only place that turns a "\"-joined path into a
// path of the OS. One implementation per OS, chosen by CMake (posix_*.cpp, win32_*.cpp).
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace loadout::platform {

// Relative paths are taken from `workingFolder` when it is set, else from the process's working
// directory. Folder look-ups are cached until the object is destroyed.
class OsFiles : public Files {
 public:
  explicit OsFiles(std::string workingFolder = {});
  ~OsFiles() override;

  Result MakeFolder(const std::string& path) override;
  Result Remove(const std::string& path) override;
  Result RemoveFolder(const std::string& path) override;
  Result RemoveTree(const std::string& path) override;
  Result Copy(const std::string& source, const std::string& target,
              CopyWatch* watch = nullptr) override;
  Result Replace(const std::string& path, const std::string& content) override;
  Result MakeFile(const std::string& path, const std::string& content) override;
  Result HardLink(const std::string& existing, const std::string& link) override;
  Result Rename(const std::string& from, const std::string& to) override;
  Result Append(const std::string& path, const std::string& text) override;
  TextReader OpenText(const std::string& path) override;
  Result ReadBytes(const std::string& path, std::string& bytes, std::size_t limit) override;
  Listing List(const std::string& folder) override;
  bool IsFolder(const std::string& path) override;
  bool IsFile(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  FileStamp StampOf(const std::string& path) override;
  Result TryLock(const std::string& path, FileLock& lock) override;
  std::vector<std::string> TakeExactly(const std::string& path) override;
  std::string NativePath(const std::string& path) override;
  std::string WorkingFolder() override;

  // The OS's look-ups, kept between calls; each OS's implementation defines it for its own files.
  struct Cache;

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

  std::unique_ptr<Cache> cache_;
  std::string workingFolder_;
};

// The OS's file services, made for each folder asked for.
FilesFactory OsFilesFactory();

}  // namespace loadout::platform
