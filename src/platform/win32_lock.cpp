// The Windows lock file: opened without sharing, deleted by the system when its handle closes.
#include "platform/os_shared.h"
#include "platform/win32_shared.h"

namespace loadout::platform {

Result OsFiles::OsTryLock(const std::string& path, FileLock& lock) {
  if (const Result links = RefuseLinks(workingFolder_, path); !links.Done()) return links;
  if (OsIsLink(path)) return Result::Fail(kNotRegularFile);
  // No sharing: a second writer cannot open it; the OS deletes it when the handle closes.
  HANDLE file =
      CreateFileW(Wide(NativePath(path)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return Result::Fail(error == ERROR_SHARING_VIOLATION ? kLockBusy : Reason(error));
  }
  // Under Wine a dangling link shows as nothing, and the open made the file it leads to: that
  // one, made just now, goes again as the handle closes.
  if (OpenedElsewhere(file, NativePath(path))) {
    CloseHandle(file);
    return Result::Fail(kNotRegularFile);
  }
  lock.handle_ = reinterpret_cast<std::intptr_t>(file);
  lock.path_ = path;
  return Result::Ok();
}

void FileLock::Release() {
  if (handle_ == kNone) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace loadout::platform
