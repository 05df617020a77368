// Zip archives in memory, as the open-source game line reads its mods: every entry deflated, names
// with "/" and no folder entries of their own. The caller reads and writes the archive's bytes
// through its file services, so an archive is replaced whole like any other file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace loadout::archive {

struct ZipEntry {
  std::string name;  // "/" between folders, as stored
  std::string bytes;
};

struct ZipPacked {
  std::string bytes;    // the archive, when failure is empty
  std::string failure;  // what went wrong, in words
  bool Done() const { return failure.empty(); }
};

struct ZipUnpacked {
  std::vector<ZipEntry> entries;  // the files, in the archive's order; folders left out
  std::string failure;            // why the archive could not be read
  bool Done() const { return failure.empty(); }
};

// The archive of `entries` in the order given, each deflated and dated alike, so that the same
// entries always give the same bytes. A name that is empty, starts with "/", holds "\" or a ".."
// part, or comes twice is refused.
ZipPacked PackZip(const std::vector<ZipEntry>& entries);

// How much an archive read from outside may hold. An archive is outside input: these keep one that
// claims or expands to more from filling the memory.
struct UnpackLimits {
  std::size_t maxEntries = 20000;
  std::uint64_t maxEntryBytes = 64u << 20;
  std::uint64_t maxTotalBytes = 1u << 30;
  // Bytes read for each byte stored, above which an entry of more than a mebibyte is a bomb, not
  // a file: real pictures and sounds shrink to a tenth at the very most.
  std::uint64_t maxRatio = 200;
};

// Every file entry of the archive `bytes`, read whole and checked against its checksum. Refused
// whole: an entry whose name is no plain path (as PackZip refuses), a link, more entries or bytes
// than `limits` allow, an entry that expands past the ratio or holds more than the archive says.
ZipUnpacked UnpackZip(const std::string& bytes, const UnpackLimits& limits = {});

}  // namespace loadout::archive
