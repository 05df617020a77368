// Export: the chosen variants, each folder whole, with the selection and a manifest, in one pack.
#pragma once

#include <string>
#include <vector>

#include "library/selection.h"
#include "pack/pack_format.h"
#include "platform/files.h"

namespace loadout {

struct PackExport {
  std::string bytes;                  // the pack, when failure is empty
  std::vector<PackVariant> variants;  // each chosen variant, slot by slot
  std::size_t files = 0;              // the variants' files in the pack
  // Paths in the library left out: links and what is no file of its own, which Apply never
  // reads either.
  std::vector<std::string> leftOut;
  std::string failure;  // why there is no pack: a chosen variant missing or unreadable
  bool Done() const { return failure.empty(); }
};

// Every file below `folder`, named below it with "/" after `below`; what is no file of its own
// (a link, a special file) goes to `leftOut`. The reason when one cannot be read; empty when all
// were.
std::string CollectVariantFiles(platform::Files& files, const std::string& folder,
                                const std::string& below, std::vector<archive::ZipEntry>& collected,
                                std::vector<std::string>& leftOut);

// The pack of the variants `selection` names in the library at `libraryRoot`; a slot without a
// variant adds none. `version` is loadout's own, for the manifest.
PackExport ExportPack(platform::Files& files, const std::string& libraryRoot,
                      const ModSelection& selection, const std::string& version);

}  // namespace loadout
