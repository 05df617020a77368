// File services that fail the Nth write of an operation: a folder creation, a copy, a whole-file
// replacement (its temporary write or its rename), a new file made in place, a removal, a rename
// or an append. A hard link is not failed: a file system that refuses one is met by a copy, which
// is counted. Counting starts at 1; 0 never fails and only counts. As a full disk, every write from
// the Nth on fails.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/os_files.h"

namespace loadout::test {

// The OS's services, made before the faults that wrap them.
struct OwnOsFiles {
  explicit OwnOsFiles(std::string workingFolder) : os(std::move(workingFolder)) {}
  platform::OsFiles os;
};

class FaultyFiles : private OwnOsFiles, public platform::ForwardingFiles {
 public:
  FaultyFiles(std::string workingFolder, int failAt, bool full = false)
      : OwnOsFiles(std::move(workingFolder)),
        platform::ForwardingFiles(os),
        failAt_(failAt),
        full_(full) {}

  int Writes() const { return writes_; }
  // Whether the Nth write of the counting run (failAt 0) had something to write: a copy whose
  // source is not there has not.
  bool HadSomethingToWrite(int n) const { return n >= 1 && n <= int(had_.size()) && had_[n - 1]; }
  static constexpr const char* kReason = "injected fault";

  platform::Result MakeFolder(const std::string& path) override {
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::MakeFolder(path);
  }
  platform::Result Remove(const std::string& path) override {
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::Remove(path);
  }
  platform::Result RemoveFolder(const std::string& path) override {
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::RemoveFolder(path);
  }
  platform::Result RemoveTree(const std::string& path) override {
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::RemoveTree(path);
  }
  platform::Result Copy(const std::string& source, const std::string& target,
                        platform::CopyWatch* watch = nullptr) override {
    if (failAt_ == 0) had_.push_back(ForwardingFiles::IsFile(source));
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::Copy(source, target, watch);
  }
  platform::Result Replace(const std::string& path, const std::string& content) override {
    // As the temporary file's write or its rename failing: the target is not reached.
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::Replace(path, content);
  }
  platform::Result MakeFile(const std::string& path, const std::string& content) override {
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::MakeFile(path, content);
  }
  platform::Result Rename(const std::string& from, const std::string& to) override {
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::Rename(from, to);
  }
  platform::Result Append(const std::string& path, const std::string& text) override {
    return Fault() ? platform::Result::Fail(kReason) : ForwardingFiles::Append(path, text);
  }

 private:
  bool Fault() {
    if (failAt_ == 0 && had_.size() < static_cast<std::size_t>(writes_) + 1) had_.push_back(true);
    ++writes_;
    return writes_ == failAt_ || (full_ && failAt_ != 0 && writes_ > failAt_);
  }

  int failAt_;
  bool full_;
  int writes_ = 0;
  std::vector<bool> had_;
};

}  // namespace loadout::test
