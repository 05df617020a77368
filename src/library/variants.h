// The variants a slot offers: the sub-folders of its library folder.
#pragma once

#include <string>
#include <vector>

#include "library/per_slot.h"
#include "library/selection.h"
#include "platform/platform.h"

namespace loadout {

using VariantLists = PerSlot<std::vector<std::string>>;

// Folder names of one library folder, sorted without regard to case; empty when it is missing.
std::vector<std::string> ListSlotVariants(platform::Files& files, const std::string& libraryRoot,
                                          const WeaponSlot& slot);

// The lists of all sixteen slots; a folder shared by two slots is read once.
VariantLists ListVariants(platform::Files& files, const std::string& libraryRoot);

// Orders names as the primary platform's file system delivers them: without regard to case.
void SortVariantNames(std::vector<std::string>& names);

// Whether `names` holds `wanted`, without regard to ASCII case, as variant folders are matched.
bool OffersVariant(const std::vector<std::string>& names, const std::string& wanted);

// The `count` names closest to `wanted` (fewest single-letter edits, ignoring ASCII case),
// closest first; ties keep the list's order.
std::vector<std::string> ClosestVariantNames(const std::vector<std::string>& names,
                                             const std::string& wanted, std::size_t count);

}  // namespace loadout
