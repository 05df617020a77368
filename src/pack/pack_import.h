// Import of a pack: its variants into the library, each built aside and moved in whole, never over
// a variant of the user's.
#pragma once

#include <string>
#include <vector>

#include "library/failures.h"
#include "library/selection.h"
#include "platform/files.h"

namespace loadout {

enum class PlacedAs {
  kAdded,    // under its own name, which was free
  kReused,   // the library holds the same files under that name already
  kRenamed,  // the name holds other files: added under a name that says where it came from
};

struct PlacedVariant {
  std::vector<int> slots;
  std::string packName;
  std::string name;  // in the library
  PlacedAs how = PlacedAs::kAdded;
  bool made = false;  // built into the library (not on a dry run, nor when its build failed)
};

struct PackImportReport {
  std::string refusal;  // the pack refused whole: nothing was written
  std::vector<PlacedVariant> placed;
  ModSelection selection;  // the pack's, with the names its variants have in the library
  std::vector<WriteFailure> failures;
  bool Succeeded() const { return refusal.empty() && failures.empty(); }
  // The variants that go into the library (not those reused).
  std::size_t NewVariants() const {
    std::size_t count = 0;
    for (const PlacedVariant& variant : placed) count += variant.how == PlacedAs::kReused ? 0 : 1;
    return count;
  }
};

// Adds the variants of the pack `bytes` to the library at `libraryRoot`. A renamed variant's name
// tells `origin` (the pack's file name without its extension). With `dryRun`, says what it would
// do and writes nothing.
PackImportReport ImportPack(platform::Files& files, const std::string& libraryRoot,
                            const std::string& bytes, const std::string& origin, bool dryRun);

}  // namespace loadout
