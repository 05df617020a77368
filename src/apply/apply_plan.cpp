/*
 * Turns the selection into one flat list of writes, the ticked weapon lists first and then the
 * copy rows of slot 1 up to kSlotCount, without opening a file.
 */
#include "apply/apply_plan.h"

#include "library/copy_lists.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/variant_text.h"

namespace loadout {

std::vector<PlannedWrite> PlannedWrites(const ApplyInput& input, const WeaponLists& lists) {
  std::vector<PlannedWrite> planned;
  if (input.selection.useModifiedWeapons) {
    // The entry holds a pointer to the caller's text, so `lists` must outlive the plan.
    planned.push_back({std::string(kWeaponNamesTail), kNamesListSource, {}, &lists.names, {}});
    planned.push_back({std::string(kWeaponStatsTail), kStatsFileSource, {}, &lists.stats, {}});
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (const CopyRow& row : CopyListFor(slot)) {
      // Rows are planned for a slot with no variant too, and nothing here checks that a source
      // exists.
      planned.push_back({std::string(row.destination), slot,
                         VariantFilePath(input.libraryRoot, SlotAt(slot),
                                         input.selection.Variant(slot), row.source),
                         nullptr, row.source});
    }
  }
  return planned;
}

}  // namespace loadout
