/*
 * Finds a slot's copy rows from its group and its distance from the first slot that SlotTable
 * lists for that group.
 */
#include "library/copy_lists.h"

#include "library/slot_table.h"

namespace loadout {

namespace {

// The number of the group's first slot.
int FirstSlotOf(SlotGroup group) {
  for (const WeaponSlot& slot : SlotTable) {
    if (slot.group == group) return slot.number;
  }
  return 0;
}

}  // namespace

const CopyList& CopyListFor(int slot) {
  const SlotGroup group = SlotAt(slot).group;
  // Slot 12, in the group that starts at 11, gives index 1.
  const int index = slot - FirstSlotOf(group);
  switch (group) {
    case SlotGroup::kPrimary:
      return kPrimaryCopyLists[index];
    case SlotGroup::kSecondary:
      return kSecondaryCopyLists[index];
    case SlotGroup::kSoldier:
      break;
  }
  return kSoldierCopyLists[index];
}

}  // namespace loadout
