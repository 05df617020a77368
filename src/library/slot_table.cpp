/*
 * Builds the slot wording for messages and the library paths of variant files, all from SlotTable.
 * Slot numbers go straight to SlotAt, so they must be 1 to 16.
 */
#include "library/slot_table.h"

#include <vector>

namespace loadout {

std::string SlotWords(int number) {
  return "slot " + std::to_string(number) + " (" + std::string(SlotAt(number).weapon) + ")";
}

std::string VariantSlotWords(int number) {
  std::vector<const WeaponSlot*> sharing;
  for (const WeaponSlot& slot : SlotTable) {
    if (slot.folder == SlotAt(number).folder) sharing.push_back(&slot);
  }
  if (sharing.size() == 1) return SlotWords(number);
  std::string numbers;
  std::string names;
  for (std::size_t at = 0; at < sharing.size(); ++at) {
    // Three sharing slots would give "1, 2 and 3": nothing before the first, " and " before the
    // last.
    const char* joint = at == 0 ? "" : at + 1 == sharing.size() ? " and " : ", ";
    numbers += joint + std::to_string(sharing[at]->number);
    names += joint + std::string(sharing[at]->weapon);
  }
  return "slots " + numbers + " (" + names + ")";
}

std::string SlotFolderPiece(const WeaponSlot& slot) {
  std::string piece = "\\";
  piece.append(slot.folder);
  piece += '\\';
  return piece;
}

// With root "C:\lib", slot 10, variant "x" and tail "\0.bmp" this gives "C:\lib\0\x\0.bmp".
std::string VariantFilePath(const std::string& libraryRoot, const WeaponSlot& slot,
                            const std::string& variant, std::string_view tail) {
  std::string path = libraryRoot;
  path += SlotFolderPiece(slot);
  path += variant;
  path.append(tail);
  return path;
}

}  // namespace loadout
