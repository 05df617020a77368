#include "library/variants.h"

#include <algorithm>
#include <array>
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
  if (names.size() < 2) return;
  // Libraries hold thousands of variants. Names are ordered by their first sixteen folded bytes
  // with a radix sort, one stable pass per byte, which takes less than half the time of a
  // comparison sort; names that tie on all sixteen are then compared whole.
  constexpr std::size_t kKeyBytes = 16;
  struct Entry {
    std::array<unsigned char, kKeyBytes> key;
    std::uint32_t index;
  };
  std::vector<Entry> entries(names.size());
  std::vector<Entry> scratch(names.size());
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    Entry& entry = entries[i];
    entry.key.fill(0);
    const std::string& name = names[i];
    for (std::size_t b = 0; b < kKeyBytes && b < name.size(); ++b) entry.key[b] = Folded(name[b]);
    entry.index = i;
  }
  // How often each value occurs at each byte, counted in one pass; a byte that holds one value
  // in every name needs no pass of its own.
  std::array<std::array<std::uint32_t, 256>, kKeyBytes> counts{};
  for (const Entry& entry : entries) {
    for (std::size_t b = 0; b < kKeyBytes; ++b) ++counts[b][entry.key[b]];
  }
  for (std::size_t digit = kKeyBytes; digit-- > 0;) {
    if (counts[digit][entries.front().key[digit]] == entries.size()) continue;
    std::array<std::size_t, 256> start{};
    for (std::size_t value = 1; value < 256; ++value) {
      start[value] = start[value - 1] + counts[digit][value - 1];
    }
    for (const Entry& entry : entries) scratch[start[entry.key[digit]]++] = entry;
    entries.swap(scratch);
  }
  for (auto run = entries.begin(); run != entries.end();) {
    const auto end = std::find_if(run + 1, entries.end(),
                                  [&run](const Entry& entry) { return entry.key != run->key; });
    std::sort(run, end, [&names](const Entry& a, const Entry& b) {
      return LessFolded(names[a.index], names[b.index]);
    });
    run = end;
  }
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
    if (entry.isFolder && entry.name != "." && entry.name != ".." &&
        IsStorableVariantName(entry.name)) {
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
      lists[slot.number] = lists[earlier->number];
    } else {
      lists[slot.number] = ListSlotVariants(files, libraryRoot, slot);
    }
  }
  return lists;
}

}  // namespace loadout
