// An exclusive lock on a lock file, as the file services take it.
#pragma once

#include <cstdint>
#include <string>

namespace loadout::platform {

// Taken without waiting (Files::TryLock). It goes, file and all, when the object is destroyed,
// and the OS lets go of it when the process ends however it ends.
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
  friend class OsFiles;
  static constexpr std::intptr_t kNone = -1;
  void Release();

  std::intptr_t handle_ = kNone;  // a file descriptor or a HANDLE
  std::string path_;
};

}  // namespace loadout::platform
