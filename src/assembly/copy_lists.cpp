/*
 * Picks a slot's copy list by range: slot 11 gives secondary index 0, slot 16 soldier index 1.
 */
#include "assembly/copy_lists.h"

namespace loadout {

const CopyList& CopyListFor(int slot) {
  if (slot <= 10) return kPrimaryCopyLists[slot - 1];
  if (slot <= 14) return kSecondaryCopyLists[slot - 11];
  return kSoldierCopyLists[slot - 15];
}

}  // namespace loadout
