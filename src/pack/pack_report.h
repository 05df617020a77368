// What an export or an import of a pack did, in the words the window and the command line show.
#pragma once

#include <cstddef>
#include <string>

#include "pack/pack_export.h"
#include "pack/pack_import.h"

namespace loadout {

// The pack's file name without its folder and extension: where a renamed variant came from.
std::string PackOrigin(const std::string& path);

// "Packed N variants (M files) in B bytes to PATH", PATH as given.
std::string PackExportSummary(const PackExport& pack, const std::string& shownPath);

// The summary, then each file left out.
std::string PackExportText(const PackExport& pack, const std::string& shownPath);

// "Took 15 variants from FROM (2 added, 13 the library had already)": how many the import took,
// added, added under a new name, found in the library already, or could not write.
std::string PackImportCounts(const PackImportReport& report, bool dryRun, const std::string& from);

// The counts, then what the import took, slot by slot: added, the library's own reused, or added
// under a new name; then the writes that failed, at most `maxLines` of each. A refused pack gives
// its reason.
std::string PackImportText(const PackImportReport& report, bool dryRun, std::size_t maxLines);

}  // namespace loadout
