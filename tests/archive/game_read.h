// A file as the open-source game line reads it, through its archive library (physfs), from what
// is mounted.
#pragma once

#include <physfs.h>

#include <string>

namespace loadout::test {

// The file's bytes as the game reads them; false when the game does not find it.
inline bool ReadGameFile(const std::string& path, std::string& bytes) {
  PHYSFS_File* file = PHYSFS_openRead(path.c_str());
  if (file == nullptr) return false;
  bytes.assign(static_cast<std::size_t>(PHYSFS_fileLength(file)), '\0');
  const PHYSFS_sint64 read = PHYSFS_readBytes(file, bytes.data(), bytes.size());
  PHYSFS_close(file);
  return read == static_cast<PHYSFS_sint64>(bytes.size());
}

}  // namespace loadout::test
