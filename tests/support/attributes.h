// File attributes that only some platforms have.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace loadout::test {

// Gives the entry the hidden or system attribute; false where the OS has no such attribute.
bool SetHiddenAttribute(const std::filesystem::path& path);
bool SetSystemAttribute(const std::filesystem::path& path);

// Makes a symbolic link at `link` to `target` (a folder link where `folder`): the C++ library's
// own call does not make links on Windows, the system's does (under Wine, a Unix link). Returns
// false, with `why`, where links cannot be made.
bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link, bool folder,
              std::string& why);

inline bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::string why;
  return MakeLink(target, link, false, why);
}

// Removes the link itself, never what it leads to (which is what removing it under Wine with the
// Windows calls would do).
bool RemoveLink(const std::filesystem::path& link);

// Whether the entry is a link itself: the C++ library on Windows does not tell.
bool IsLink(const std::filesystem::path& path);

// The file's identity on its volume (the inode, or the Windows file ID); 0 when it cannot be read.
std::uint64_t FileId(const std::filesystem::path& path);

// Makes a FIFO; false where the OS has none.
bool MakeFifo(const std::filesystem::path& path);

// Runs `work` with writes to files limited to `bytes` per file, so that a write fails part-way
// once its file exists (as on a full disk); false where the OS has no such limit.
bool WithFileSizeLimit(long bytes, const std::function<void()>& work);

// Runs `work` while another handle holds the file at `path` open without letting it be replaced
// or removed (the sharing rules of Windows, as a virus scanner or an editor holds a file): a write
// through a temporary file then fails at its last step, the rename. False where the OS has no
// such rule.
bool WithFileHeld(const std::filesystem::path& path, const std::function<void()>& work);

// Runs `work` in a child process and kills it without warning after `microseconds`, or lets it
// end first; false where the OS cannot fork.
bool RunAndKill(const std::function<void()>& work, long microseconds);

}  // namespace loadout::test
