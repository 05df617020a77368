#include "library/variants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <tuple>

#include "library/variant_build.h"
#include "platform/text.h"

namespace loadout {

namespace {

// NTFS orders names by their upper-case form.
unsigned char Folded(char c) {
  return static_cast<unsigned char>(platform::AsciiUpper(c));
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
    if (entry.isFolder && IsStorableVariantName(entry.name) &&
        !IsVariantBuildLeftover(entry.name)) {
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

namespace {

// Levenshtein distance over the bytes as `key` gives them, one row at a time.
template <typename Key>
std::size_t EditDistance(const std::string& a, const std::string& b, const Key& key) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t change = diagonal + (key(a[i - 1]) == key(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, change});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string CaseClashText(int slot, const std::vector<std::string>& names) {
  std::string text = SlotWords(slot) + " offers";
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? " \"" : i + 1 == names.size() ? " and \"" : ", \"") + names[i] + "\"";
  }
  return text +
         ", which differ in letter case alone: on Windows they are one folder; rename all "
         "but one";
}

std::vector<std::vector<std::string>> CaseClashes(const std::vector<std::string>& sorted) {
  std::vector<std::vector<std::string>> clashes;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t end = i + 1;
    while (end < sorted.size() && platform::EqualIgnoringAsciiCase(sorted[i], sorted[end])) ++end;
    if (end - i > 1) clashes.emplace_back(sorted.begin() + i, sorted.begin() + end);
    i = end;
  }
  return clashes;
}

VariantMatch MatchVariant(const std::vector<std::string>& offered, int slot,
                          const std::string& wanted) {
  if (wanted.empty()) return {};
  // The exact spelling first: on a file system that minds case, both may be there.
  const auto exact = std::find(offered.begin(), offered.end(), wanted);
  if (exact != offered.end()) return {*exact, {}};
  std::vector<std::string> same;
  std::copy_if(
      offered.begin(), offered.end(), std::back_inserter(same),
      [&](const std::string& name) { return platform::EqualIgnoringAsciiCase(name, wanted); });
  if (same.size() == 1) return {same.front(), {}};
  if (same.size() > 1) return {{}, CaseClashText(slot, same)};
  std::string text = SlotWords(slot) + " offers no variant \"" + platform::Abridged(wanted) + "\"";
  if (offered.empty()) return {{}, text + "; it offers none"};
  text += "; the closest it offers:";
  for (const std::string& close : ClosestVariantNames(offered, wanted, 3)) {
    text += " \"" + close + "\"";
  }
  return {{}, text};
}

VariantMatch MatchVariant(platform::Files& files, const std::string& libraryRoot, int slot,
                          const std::string& wanted) {
  if (wanted.empty()) return {};
  // Matched against the listing, which holds plain names alone and tells the slot's own spelling
  // where the file system would find a folder under another.
  return MatchVariant(ListSlotVariants(files, libraryRoot, SlotAt(slot)), slot, wanted);
}

std::string SelectionRefusal(platform::Files& files, const std::string& libraryRoot,
                             const ModSelection& selection) {
  std::string text;
  for (const auto [slot, variant] : selection.variants) {
    const VariantMatch match = MatchVariant(files, libraryRoot, slot, variant);
    if (match.refusal.empty()) continue;
    text += (text.empty() ? "" : "; ") + match.refusal;
  }
  return text;
}

std::vector<std::string> ClosestVariantNames(const std::vector<std::string>& names,
                                             const std::string& wanted, std::size_t count) {
  struct Rank {
    std::size_t folded;  // the distance ignoring case
    std::size_t exact;   // the distance heeding it: a name that differs in case alone comes first
    std::size_t index;
    bool operator<(const Rank& other) const {
      return std::tie(folded, exact, index) < std::tie(other.folded, other.exact, other.index);
    }
  };
  std::vector<Rank> ranked;
  ranked.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    ranked.push_back({EditDistance(names[i], wanted, Folded),
                      EditDistance(names[i], wanted, [](char c) { return c; }), i});
  }
  const std::size_t take = std::min(count, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(take),
                    ranked.end());
  std::vector<std::string> closest;
  for (std::size_t i = 0; i < take; ++i) closest.push_back(names[ranked[i].index]);
  return closest;
}

}  // namespace loadout
