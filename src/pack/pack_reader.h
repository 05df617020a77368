// A pack read as the outside input it is: every entry, name and claim judged before anything of it
// is used. A pack is taken whole or refused whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "library/selection.h"
#include "pack/pack_format.h"

namespace loadout {

// How much a pack may hold: far more than a selection's sixteen variants ever need.
inline constexpr std::size_t kPackMaxEntries = 5000;
inline constexpr std::uint64_t kPackMaxEntryBytes = 32u << 20;
inline constexpr std::uint64_t kPackMaxBytes = 256u << 20;

struct PackVariantFiles {
  PackVariant variant;                   // the first slot that names it
  std::vector<int> slots;                // every slot that names it (the teams share one)
  std::vector<archive::ZipEntry> files;  // named below the variant's folder, with "/"
};

struct PackContents {
  std::string refusal;  // why the pack is refused whole; empty when it is taken
  std::string version;  // the loadout that made it
  ModSelection selection;
  std::vector<PackVariantFiles> variants;  // in slot order
  bool Taken() const { return refusal.empty(); }
};

// The pack's contents, or why it is refused: an archive that cannot be read or holds too much
// (see UnpackZip), a name no platform can hold or two that differ in letter case alone, an entry
// the manifest does not account for, or a manifest or selection that does not match the files.
PackContents ReadPack(const std::string& bytes);

}  // namespace loadout
