// The user's choice, and the selection file that keeps the last applied choice beside the
// executable: sixteen variant names and the "Use Modified Weapons" flag, one per line.
#pragma once

#include <string>

#include "library/per_slot.h"
#include "platform/files.h"

namespace loadout {

struct ModSelection {
  PerSlot<std::string> variants;
  bool useModifiedWeapons = false;

  const std::string& Variant(int slot) const { return variants[slot]; }
  std::string& Variant(int slot) { return variants[slot]; }
  // No slot has a variant chosen.
  bool NoVariant() const {
    for (const auto [slot, variant] : variants) {
      if (!variant.empty()) return false;
    }
    return true;
  }
};

// Whether a variant name fits on a line of the selection file and the weapon names list: a name
// that holds a line end would shift every later line.
bool IsStorableVariantName(const std::string& name);

// The seventeen lines of the selection file, CRLF after each.
std::string SelectionFileText(const ModSelection& selection);

// Sets the sixteen names from the file; ticks the flag only when line 17 is exactly "1" and never
// clears it, so a flag the caller has set stays set.
void ReadSelectionFile(platform::Files& files, const std::string& libraryRoot,
                       ModSelection& selection);

platform::Result WriteSelectionFile(platform::Files& files, const std::string& libraryRoot,
                                    const ModSelection& selection);

// The same format in a file of its own choosing: a preset to keep or share. Reading one that is
// not there, or that is not shaped like a selection file, is a failure, not an empty selection;
// `selection` is then left as it was.
platform::Result ReadSelectionFrom(platform::Files& files, const std::string& path,
                                   ModSelection& selection);
platform::Result WriteSelectionTo(platform::Files& files, const std::string& path,
                                  const ModSelection& selection);

}  // namespace loadout
