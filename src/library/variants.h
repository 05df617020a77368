// The variants a slot offers: the sub-folders of its library folder.
#pragma once

#include <string>
#include <vector>

#include "library/per_slot.h"
#include "library/selection.h"
#include "platform/files.h"

namespace loadout {

using VariantLists = PerSlot<std::vector<std::string>>;

// Folder names of one library folder, sorted without regard to case; empty when it is missing.
std::vector<std::string> ListSlotVariants(platform::Files& files, const std::string& libraryRoot,
                                          const WeaponSlot& slot);

// The lists of all sixteen slots; a folder shared by two slots is read once.
VariantLists ListVariants(platform::Files& files, const std::string& libraryRoot);

// Orders names as the primary platform's file system delivers them: without regard to case.
void SortVariantNames(std::vector<std::string>& names);

// The `count` names closest to `wanted` (fewest single-letter edits, ignoring ASCII case, then
// heeding it), closest first; ties keep the list's order.
std::vector<std::string> ClosestVariantNames(const std::vector<std::string>& names,
                                             const std::string& wanted, std::size_t count);

// "slot 1 (Desert Eagles) offers "Classic" and "classic", which differ in letter case alone: …"
std::string CaseClashText(int slot, const std::vector<std::string>& names);
// The runs of names in a sorted list (SortVariantNames) that differ in letter case alone.
std::vector<std::vector<std::string>> CaseClashes(const std::vector<std::string>& sorted);

// A name checked against the variants its slot offers.
struct VariantMatch {
  std::string name;     // the slot's own spelling of the name; empty when the slot has none
  std::string refusal;  // why the name cannot be chosen, with the closest names; empty when it can
};

// Matches `wanted` without regard to ASCII case, as variant folders are found. An empty name
// leaves the slot empty, which is allowed.
VariantMatch MatchVariant(const std::vector<std::string>& offered, int slot,
                          const std::string& wanted);

// The same for a slot's variant in the library, against the slot folder's listing: the file
// system's own answer would take a name typed in another case as it was typed.
VariantMatch MatchVariant(platform::Files& files, const std::string& libraryRoot, int slot,
                          const std::string& wanted);

// Why a selection cannot be applied: each slot whose name the slot does not offer; empty when
// every name is offered or empty.
std::string SelectionRefusal(platform::Files& files, const std::string& libraryRoot,
                             const ModSelection& selection);

}  // namespace loadout
