#include "library/variants.h"

#include <algorithm>

namespace loadout {

namespace {

// NTFS orders names by their upper-case form.
unsigned char Fold(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

bool LessFolded(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names that differ only in case keep one stable order
}

}  // namespace

void SortVariantNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), LessFolded);
}

std::vector<std::string> ListSlotVariants(platform::Files& files, const std::string& libraryRoot,
                                          const WeaponSlot& slot) {
  std::vector<std::string> names;
  const platform::Listing listing = files.List(libraryRoot + SlotFolderPiece(slot));
  for (const platform::DirEntry& entry : listing.entries) {
    if (entry.isFolder && entry.name != "." && entry.name != "..") names.push_back(entry.name);
  }
  SortVariantNames(names);
  return names;
}

VariantLists ListVariants(platform::Files& files, const std::string& libraryRoot) {
  VariantLists lists;
  for (const WeaponSlot& slot : SlotTable) {
    const auto earlier = std::find_if(SlotTable.begin(), SlotTable.begin() + (slot.number - 1),
                                      [&](const WeaponSlot& s) { return s.folder == slot.folder; });
    if (earlier != SlotTable.begin() + (slot.number - 1)) {
      lists[slot.number - 1] = lists[earlier->number - 1];
    } else {
      lists[slot.number - 1] = ListSlotVariants(files, libraryRoot, slot);
    }
  }
  return lists;
}

}  // namespace loadout
