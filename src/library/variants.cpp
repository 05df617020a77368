#include "library/variants.h"

#include <algorithm>
#include <cstdint>

namespace loadout {

namespace {

// NTFS orders names by their upper-case form.
unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Whole names by their folded bytes, then by their bytes, so that names that differ only in
// case keep one stable order.
bool LessFolded(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (Folded(a[i]) != Folded(b[i])) return Folded(a[i]) < Folded(b[i]);
  }
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

void SortVariantNames(std::vector<std::string>& names) {
  // Libraries hold thousands of variants: the sort compares the first sixteen folded bytes of
  // each name as two integers, and whole names only where those are equal.
  struct Entry {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(names.size());
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    Entry entry{0, 0, i};
    const std::string& name = names[i];
    for (std::size_t b = 0; b < 16 && b < name.size(); ++b) {
      (b < 8 ? entry.high : entry.low) |= std::uint64_t{Folded(name[b])} << (8 * (7 - b % 8));
    }
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(), [&names](const Entry& a, const Entry& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return LessFolded(names[a.index], names[b.index]);
  });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const Entry& entry : entries) sorted.push_back(std::move(names[entry.index]));
  names = std::move(sorted);
}

std::vector<std::string> ListSlotVariants(platform::Files& files, const std::string& libraryRoot,
                                          const WeaponSlot& slot) {
  std::vector<std::string> names;
  platform::Listing listing = files.List(libraryRoot + SlotFolderPiece(slot));
  names.reserve(listing.entries.size());
  for (platform::DirEntry& entry : listing.entries) {
    if (entry.isFolder && entry.name != "." && entry.name != "..") {
      names.push_back(std::move(entry.name));
    }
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
