/*
 * Works out, without writing anything, which files of a mod folder would make up each slot's
 * variant. Walk goes through the folder once and fills a table keyed by lower-case tail; PlanSlot
 * then looks up each copy row of a slot in it. PlanLists adds statistics and a name from the lists
 * ReadModList read beforehand. Fingerprints are keyed by lower-case source tail, so CheckTwins can
 * reuse those gathered while the variant was copied. Tails start with a separator, which InMod
 * strips before a path reaches the file system.
 */
#include "import/import_plan.h"

#include <algorithm>
#include <unordered_set>

#include "apply/weapon_order.h"
#include "apply/weapon_stats_reader.h"
#include "history/mod_record.h"
#include "library/copy_lists.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/per_slot.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout {

namespace {

using platform::AsciiLower;

// Every mod file loadout writes, by lower-case tail.
const std::unordered_set<std::string>& ClaimedFiles() {
  // Built on the first call and kept; a tail must be lowered before it is looked up here.
  static const std::unordered_set<std::string> claimed = [] {
    std::unordered_set<std::string> all = {AsciiLower(kWeaponStatsTail),
                                           AsciiLower(kWeaponNamesTail)};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      for (const CopyRow& row : CopyListFor(slot)) all.insert(AsciiLower(row.destination));
    }
    return all;
  }();
  return claimed;
}

// The line of the weapon names list that holds the slot's weapon.
std::size_t NameLine(int slot) {
  // The position in kWeaponOrder is also the line's index in the list, counted from 0.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kWeaponNameCount); ++i) {
    if (kWeaponOrder[i].slot == slot) return i;
  }
  return kWeaponNameCount;
}

// Each slot's rows with their tails in lower case, made once: files are matched by them.
struct RowKeys {
  std::string source;
  std::string destination;
};

// Entry i belongs to row i of CopyListFor(slot), and PlanSlot relies on that order. The strings
// live as long as the program, so views into them stay valid.
const std::vector<RowKeys>& KeysOf(int slot) {
  static const PerSlot<std::vector<RowKeys>> keys = [] {
    PerSlot<std::vector<RowKeys>> all;
    for (int s = 1; s <= kSlotCount; ++s) {
      for (const CopyRow& row : CopyListFor(s))
        all[s].push_back({AsciiLower(row.source), AsciiLower(row.destination)});
    }
    return all;
  }();
  return keys[slot];
}

// The mod file a row writes, as found in the mod; empty when the mod does not hold it as a file.
std::string FindModFile(platform::Files& files, const ModFiles& found, const CopyRow& row,
                        const RowKeys& keys, SlotImport& result) {
  // The table gives the mod's own spelling of the name; an empty value is Walk's mark for two
  // spellings of one tail.
  const auto plain = found.plain.find(keys.destination);
  if (plain != found.plain.end() && !plain->second.empty()) return plain->second;
  if (plain != found.plain.end()) {
    // Which of the two the game reads depends on the file system: neither is taken.
    result.skipped.push_back(std::string(row.destination) +
                             ": the mod holds it twice, in names that differ in letter case "
                             "alone; keep the one the mod should have and import again");
    return {};
  }
  // Walk leaves out entries that are not plain files and does not enter linked folders, so a tail
  // missing from the table is still asked for directly.
  const std::string modPath = InMod(row.destination);
  if (!files.IsFile(modPath)) return {};
  if (files.IsLink(modPath)) {
    result.skipped.push_back(std::string(row.destination) +
                             ": a link; loadout follows no link out of the mod");
    return {};
  }
  return std::string(row.destination);
}

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // Empty lines are kept, since a weapon's name is found by line number, but a final line end adds
  // none: "a\r\n\nb\n" gives "a", "" and "b".
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

}  // namespace

// The tail must not be empty, as substr(1) would throw; Walk therefore lists the root as ".".
std::string InMod(std::string_view tail) {
  return std::string(tail.substr(1));
}

void Walk(platform::Files& files, const std::string& tail, ModFiles& found) {
  for (const platform::DirEntry& entry : files.List(tail.empty() ? "." : InMod(tail)).entries) {
    const std::string below = tail + "\\" + entry.name;
    if (!entry.isFolder) {
      std::string lower = AsciiLower(below);
      // Checked before the plain-file test, so an unclaimed link is listed too, and before `lower`
      // is moved from.
      if (ClaimedFiles().count(lower) == 0) found.unclaimed.push_back(below);
      if (!entry.isPlainFile) continue;
      const auto [at, added] = found.plain.emplace(std::move(lower), below);
      // "\A.x" and "\a.x" share the key "\a.x": the second clears the stored spelling, and a third
      // leaves it cleared.
      if (!added) at->second.clear();
    } else if (!files.IsLink(InMod(below))) {
      Walk(files, below, found);
    }
  }
}

SlotPlan PlanSlot(platform::Files& files, const ModFiles& found, int slot, SlotImport& result) {
  SlotPlan plan;
  const auto rows = CopyListFor(slot);
  const std::vector<RowKeys>& keys = KeysOf(slot);
  std::unordered_map<std::string_view, std::size_t> bySource;  // lower-case source -> planned
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CopyRow& row = rows.begin()[i];
    std::string modTail = FindModFile(files, found, row, keys[i], result);
    if (modTail.empty()) continue;
    // The size before the push is the index the new file will get. If rows 0 and 2 share a source,
    // row 0 is planned at 0, and row 2 becomes a twin whose `earlier` is 0.
    const auto [earlier, first] = bySource.emplace(keys[i].source, plan.files.size());
    if (!first) {
      plan.twins.push_back({std::move(modTail), row.destination, earlier->second});
      continue;
    }
    plan.files.push_back({std::move(modTail), row.source, row.destination, keys[i].source});
    result.taken.emplace_back(row.source);
  }
  // A source is missing only when none of its rows gave a file, and the set names it once however
  // many rows share it. Files skipped as links or doubles count as missing as well.
  std::unordered_set<std::string_view> missing;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (bySource.count(keys[i].source) == 0 && missing.insert(keys[i].source).second) {
      result.missing.emplace_back(rows.begin()[i].source);
    }
  }
  // A mod holds no picture of a team's look, which the window shows: the first of the look's own
  // bitmaps stands in for it, the chest where the mod has one.
  if (!IsWeaponSlot(slot) && !plan.files.empty()) {
    plan.picture = kTeamPreviewFile;
    result.pictureFrom = plan.files.front().source;
  }
  return plan;
}

// Prints already present are kept, so files fingerprinted during the copy are not read again.
void ReadPrints(platform::Files& files, const SlotPlan& plan, Prints& prints) {
  for (const Planned& file : plan.files) {
    if (prints.count(file.key) == 0) ReadFingerprint(files, InMod(file.modTail), prints[file.key]);
  }
}

// Only reports: the file taken first stays the variant's, whatever the twin holds. A file of the
// pair that cannot be read counts as a difference.
void CheckTwins(platform::Files& files, const SlotPlan& plan, const Prints& prints,
                SlotImport& result) {
  for (const Twin& twin : plan.twins) {
    const Planned& taken = plan.files[twin.earlier];
    FileFingerprint first;
    const auto known = prints.find(taken.key);
    // Without a print from the copy, as in a dry run, the taken file is read here.
    const bool read = known != prints.end()
                          ? (first = known->second, true)
                          : ReadFingerprint(files, InMod(taken.modTail), first).Done();
    FileFingerprint second;
    if (!read || !ReadFingerprint(files, InMod(twin.modTail), second).Done() || first != second) {
      result.skipped.push_back(std::string(twin.destination) + ": differs from " +
                               std::string(taken.destination) +
                               ", which gives the same variant file");
    }
  }
}

ModList ReadModList(platform::Files& files, std::string_view tail, std::string_view absent) {
  ModList list;
  const platform::Result read = files.ReadBytes(InMod(tail), list.text, kMaxListBytes);
  if (read.Absent()) {
    list.unread = absent;
  } else if (!read.Done()) {
    list.unread = platform::ShownPath(InMod(tail)) + " cannot be read: " + read.reason;
  }
  // No part of a failed read is used: the text and its lines are then empty, and `unread` says
  // why.
  if (!read.Done()) list.text.clear();
  list.lines = Lines(list.text);
  return list;
}

void PlanLists(const ModList& stats, const ModList& names, int slot, SlotPlan& plan,
               SlotImport& result) {
  if (!IsWeaponSlot(slot)) return;
  const WeaponStats read = ReadWeaponStats(stats.text, slot);
  // Tested before the section, so that an unreadable list is told by its own reason. The name
  // below is settled separately, whether or not there are statistics.
  if (!stats.unread.empty()) {
    result.statsMissing = stats.unread;
  } else if (!read.sectionFound) {
    result.statsMissing = "weapons.ini has no section " + std::string(SlotAt(slot).section);
  } else {
    plan.stats = read.values;
    result.statsTaken = true;
    result.statsNotTaken = read.notTaken;
    result.statsAbsent = read.absent;
  }
  const std::size_t line = NameLine(slot);
  plan.hasName = true;
  // An unread list has no lines, so it takes the fallback below as a list that is too short does.
  if (line < names.lines.size()) {
    plan.name = names.lines[line];
    result.nameTaken = true;
  } else {
    // The game's own name of the weapon, rather than none at all.
    plan.name = std::string(SlotAt(slot).weapon);
    result.nameMissing =
        names.unread.empty() ? "the mod's weapon names list has no line for it" : names.unread;
  }
}

}  // namespace loadout
