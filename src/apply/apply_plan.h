// What one Apply means to write, before anything is written: the weapon lists it makes and every
// file of the mod with where it comes from. Each game line's writer works from the same plan.
#pragma once

#include <string>
#include <vector>

#include "apply/apply_input.h"
#include "apply/mod_writes.h"

namespace loadout {

// The weapon lists, made before anything is written so that the record knows what they hold.
struct WeaponLists {
  std::string names;
  std::string stats;
};

// Every file this Apply may write into the mod, with where it comes from: the two lists (when
// "Use Modified Weapons" is ticked), then each slot's rows for its chosen variant.
std::vector<PlannedWrite> PlannedWrites(const ApplyInput& input, const WeaponLists& lists);

}  // namespace loadout
