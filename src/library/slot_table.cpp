#include "library/slot_table.h"

namespace loadout {

std::string SlotWords(int number) {
  return "slot " + std::to_string(number) + " (" + std::string(SlotAt(number).weapon) + ")";
}

std::string SlotFolderPiece(const WeaponSlot& slot) {
  std::string piece = "\\";
  piece.append(slot.folder);
  piece += '\\';
  return piece;
}

std::string VariantFilePath(const std::string& libraryRoot, const WeaponSlot& slot,
                            const std::string& variant, std::string_view tail) {
  std::string path = libraryRoot;
  path += SlotFolderPiece(slot);
  path += variant;
  path.append(tail);
  return path;
}

}  // namespace loadout
