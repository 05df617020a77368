#include "import/import.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "apply/apply_words.h"
#include "apply/weapon_order.h"
#include "apply/weapon_stats_reader.h"
#include "history/mod_cleanup.h"
#include "history/mod_record.h"
#include "library/copy_lists.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/slot_table.h"
#include "library/variant_name.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Beside the variant's folder while it is built, and while the one it replaces goes.
constexpr char kBuilding[] = ".loadout-import";
constexpr char kReplacing[] = ".loadout-replaced";
// A weapon list holds a few kilobytes; anything far larger is no list of the game's.
constexpr std::size_t kMaxListBytes = 1024 * 1024;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// "\a\b" as a path below the mod folder, the working folder.
std::string InMod(std::string_view tail) {
  return std::string(tail.substr(1));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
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

void RemoveTree(platform::Files& files, const std::string& folder,
                std::vector<WriteFailure>& failures) {
  const platform::Result removed = files.RemoveTree(folder);
  if (!removed.Done() && !removed.Absent()) failures.push_back({folder, removed.reason});
}

// Every mod file loadout writes, by lower-case tail.
const std::unordered_set<std::string>& ClaimedFiles() {
  static const std::unordered_set<std::string> claimed = [] {
    std::unordered_set<std::string> all = {Lower(kWeaponStatsTail), Lower(kWeaponNamesTail)};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      for (const CopyRow& row : CopyListFor(slot)) all.insert(Lower(row.destination));
    }
    return all;
  }();
  return claimed;
}

// What the mod folder holds: the files below it that no row writes, as tails, and its plain files
// (regular, no link, as the listing tells them) by lower-case tail, where a row finds its file
// without a call.
struct ModFiles {
  std::vector<std::string> unclaimed;
  std::unordered_map<std::string, std::string> plain;  // an empty tail: two spellings, asked for
};

// Folders that are links are not entered.
void Walk(platform::Files& files, const std::string& tail, ModFiles& found) {
  for (const platform::DirEntry& entry : files.List(tail.empty() ? "." : InMod(tail)).entries) {
    const std::string below = tail + "\\" + entry.name;
    if (!entry.isFolder) {
      std::string lower = Lower(below);
      if (ClaimedFiles().count(lower) == 0) found.unclaimed.push_back(below);
      if (!entry.isPlainFile) continue;
      const auto [at, added] = found.plain.emplace(std::move(lower), below);
      if (!added) at->second.clear();
    } else if (!files.IsLink(InMod(below))) {
      Walk(files, below, found);
    }
  }
}

// The line of the weapon names list that holds the slot's weapon.
std::size_t NameLine(int slot) {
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

const std::vector<RowKeys>& KeysOf(int slot) {
  static const PerSlot<std::vector<RowKeys>> keys = [] {
    PerSlot<std::vector<RowKeys>> all;
    for (int s = 1; s <= kSlotCount; ++s) {
      for (const CopyRow& row : CopyListFor(s))
        all[s].push_back({Lower(row.source), Lower(row.destination)});
    }
    return all;
  }();
  return keys[slot];
}

// A file the variant will hold: where it comes from in the mod, as found there, its tail in the
// variant, the row's spelling of the mod file, and the variant file's tail in lower case.
struct Planned {
  std::string modTail;
  std::string_view source;
  std::string_view destination;
  std::string_view key;
};

// A mod file that gives the same variant file as an earlier one of the slot: it is taken only if
// it holds the same bytes.
struct Twin {
  std::string modTail;
  std::string_view destination;
  std::size_t earlier;  // in SlotPlan::files
};

struct SlotPlan {
  std::vector<Planned> files;
  std::vector<Twin> twins;
  std::vector<std::string> stats;  // empty: none taken
  std::string name;
  bool hasName = false;
};

// The fingerprints of the mod files a slot takes, by lower-case variant file.
using Prints = std::unordered_map<std::string_view, FileFingerprint>;

// The mod file a row writes, as found in the mod; empty when the mod does not hold it as a file.
std::string FindModFile(platform::Files& files, const ModFiles& found, const CopyRow& row,
                        const RowKeys& keys, SlotImport& result) {
  const auto plain = found.plain.find(keys.destination);
  if (plain != found.plain.end() && !plain->second.empty()) return plain->second;
  const std::string modPath = InMod(row.destination);
  if (!files.IsFile(modPath)) return {};
  if (files.IsLink(modPath)) {
    result.skipped.push_back(std::string(row.destination) +
                             ": a link; loadout follows no link out of the mod");
    return {};
  }
  return std::string(row.destination);
}

// What the mod holds of the slot's files; fills the report's lists of taken, missing and skipped.
SlotPlan PlanSlot(platform::Files& files, const ModFiles& found, int slot, SlotImport& result) {
  SlotPlan plan;
  const auto rows = CopyListFor(slot);
  const std::vector<RowKeys>& keys = KeysOf(slot);
  std::unordered_map<std::string_view, std::size_t> bySource;  // lower-case source -> planned
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CopyRow& row = rows.begin()[i];
    std::string modTail = FindModFile(files, found, row, keys[i], result);
    if (modTail.empty()) continue;
    const auto [earlier, first] = bySource.emplace(keys[i].source, plan.files.size());
    if (!first) {
      plan.twins.push_back({std::move(modTail), row.destination, earlier->second});
      continue;
    }
    plan.files.push_back({std::move(modTail), row.source, row.destination, keys[i].source});
    result.taken.emplace_back(row.source);
  }
  std::unordered_set<std::string_view> missing;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (bySource.count(keys[i].source) == 0 && missing.insert(keys[i].source).second) {
      result.missing.emplace_back(rows.begin()[i].source);
    }
  }
  return plan;
}

// Reads the fingerprints the copies did not give.
void ReadPrints(platform::Files& files, const SlotPlan& plan, Prints& prints) {
  for (const Planned& file : plan.files) {
    if (prints.count(file.key) == 0) ReadFingerprint(files, InMod(file.modTail), prints[file.key]);
  }
}

// A twin that differs from the file taken, or cannot be read, is told and not taken.
void CheckTwins(platform::Files& files, const SlotPlan& plan, const Prints& prints,
                SlotImport& result) {
  for (const Twin& twin : plan.twins) {
    const Planned& taken = plan.files[twin.earlier];
    FileFingerprint first;
    const auto known = prints.find(taken.key);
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

// The weapon's statistics and name from the mod's two lists.
void PlanLists(const std::string& statsText, const std::vector<std::string>& lines, bool hasStats,
               const std::vector<std::string>& names, bool hasNames, int slot, SlotPlan& plan,
               SlotImport& result) {
  if (!IsWeaponSlot(slot)) return;
  const std::string section(SlotAt(slot).section);
  if (!hasStats) {
    result.statsMissing = "the mod has no weapons.ini";
  } else if (std::find(lines.begin(), lines.end(), section) == lines.end()) {
    result.statsMissing = "weapons.ini has no section " + section;
  } else {
    plan.stats = StatsOfWeapon(statsText, slot);
    result.statsTaken = true;
  }
  const std::size_t line = NameLine(slot);
  if (hasNames && line < names.size()) {
    plan.name = names[line];
    plan.hasName = true;
    result.nameTaken = true;
  }
}

// Builds the slot's variant beside `final` and renames it into place; false with the failures.
// `prints` gains the fingerprint of each file copied.
bool BuildVariant(platform::Files& files, const std::string& final, const SlotPlan& plan,
                  bool replace, Prints& prints, std::vector<WriteFailure>& failures) {
  const std::string building = final + kBuilding;
  const std::size_t before = failures.size();
  if (files.IsFolder(building)) RemoveTree(files, building, failures);  // a killed import's
  platform::Result result = platform::Result::Ok();
  // The folders on the way to it, and it.
  if (!platform::MakeFoldersTo(files, building + "\\x", result))
    failures.push_back({building, result.reason});
  std::set<std::string> made = {building};
  const auto write = [&](const std::string& target, const auto& action) {
    if (failures.size() != before) return;
    platform::Result done = platform::Result::Ok();
    // The folders below the variant's own, each made once.
    for (std::size_t at = target.find('\\', building.size() + 1);
         done.Done() && at != std::string::npos; at = target.find('\\', at + 1)) {
      if (made.insert(target.substr(0, at)).second) done = files.MakeFolder(target.substr(0, at));
    }
    if (done.Done()) done = action(target);
    if (!done.Done()) failures.push_back({target, done.reason});
  };
  for (const Planned& file : plan.files) {
    // The variant is built in a folder of its own and moved into place whole: its files need no
    // temporary files of their own.
    write(building + std::string(file.source), [&](const std::string& target) {
      platform::CopyWatch watch;
      watch.inPlace = true;
      const platform::Result copied = files.Copy(InMod(file.modTail), target, &watch);
      if (copied.Done()) prints[file.key] = watch.written;
      return copied;
    });
  }
  if (!plan.stats.empty()) {
    std::string text;
    for (const std::string& value : plan.stats) platform::AppendLine(text, value);
    write(building + std::string(kVariantStatsFile),
          [&](const std::string& target) { return files.MakeFile(target, text); });
  }
  if (plan.hasName) {
    std::string text;
    platform::AppendLine(text, plan.name);
    write(building + std::string(kVariantNameFile),
          [&](const std::string& target) { return files.MakeFile(target, text); });
  }
  const bool replacing = replace && files.IsFolder(final);
  const std::string old = final + kReplacing;
  if (failures.size() == before && replacing) {
    if (files.IsFolder(old)) RemoveTree(files, old, failures);
    result = files.Rename(final, old);
    if (!result.Done()) failures.push_back({final, result.reason});
  }
  if (failures.size() == before) {
    result = files.Rename(building, final);
    if (!result.Done()) {
      failures.push_back({final, result.reason});
      if (replacing) files.Rename(old, final);
    }
  }
  if (failures.size() != before) {
    std::vector<WriteFailure> ignored;
    RemoveTree(files, building, ignored);
    return false;
  }
  if (replacing) RemoveTree(files, old, failures);
  return true;
}

// Makes the slot's variant, unless the variant of a slot that shares its folder serves it or its
// name is taken; `prints` gains the fingerprints of the files it reads or copies.
void ImportSlot(platform::Files& files, const ImportRequest& request, int slot,
                const SlotPlan& plan, std::map<std::string_view, std::pair<int, Prints>>& madeIn,
                Prints& prints, SlotImport& result, std::vector<WriteFailure>& failures) {
  const std::string_view folder = SlotAt(slot).folder;
  if (const auto shared = madeIn.find(folder); shared != madeIn.end()) {
    ReadPrints(files, plan, prints);
    const auto& made = shared->second.second;
    const bool same = std::all_of(prints.begin(), prints.end(), [&made](const auto& print) {
      const auto there = made.find(print.first);
      return there != made.end() && there->second == print.second;
    });
    if (same) {
      result.sharedWith = shared->second.first;
    } else {
      result.notMade = "its files differ from those of " + SlotWords(shared->second.first) +
                       ", which shares its folder: import it alone (--slots " +
                       std::to_string(slot) + ") under another name";
    }
    return;
  }
  const std::string final = VariantFilePath(request.libraryRoot, SlotAt(slot), request.variant, "");
  result.replaced = files.IsFolder(final);
  if (result.replaced && !request.replace) {
    result.replaced = false;
    result.notMade = "the slot has a variant \"" + request.variant +
                     "\" already; nothing was taken (--replace replaces it whole)";
    return;
  }
  result.made =
      request.dryRun || BuildVariant(files, final, plan, request.replace, prints, failures);
  if (!result.made) result.notMade = "it could not be written (see the failures)";
  // Another slot reads the same folder (the two teams): it is compared with what was taken.
  const bool shares = std::count_if(SlotTable.begin(), SlotTable.end(),
                                    [folder](const auto& s) { return s.folder == folder; }) > 1;
  if (shares) {
    ReadPrints(files, plan, prints);
    madeIn[folder] = {slot, prints};
  }
}

}  // namespace

ImportReport ImportMod(platform::Files& files, const ImportRequest& request) {
  ImportReport report;
  report.refusal = VariantNameRefusal(request.variant);
  if (report.refusal.empty() && !files.IsFolder(".")) {
    report.refusal = "the mod folder " + files.WorkingFolder() + " does not exist";
  }
  if (report.Refused()) return report;
  bool all = true;
  for (int slot = 1; slot <= kSlotCount; ++slot) all = all && !request.slotsAsked[slot];

  std::string statsText;
  const bool hasStats = files.ReadBytes(InMod(kWeaponStatsTail), statsText, kMaxListBytes).Done();
  std::string namesText;
  const bool hasNames = files.ReadBytes(InMod(kWeaponNamesTail), namesText, kMaxListBytes).Done();
  const std::vector<std::string> statsLines = Lines(statsText);
  const std::vector<std::string> names = Lines(namesText);
  ModFiles found;
  Walk(files, "", found);

  // The files each folder's variant was made from, for slots that share a folder.
  std::map<std::string_view, std::pair<int, Prints>> madeIn;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!all && !request.slotsAsked[slot]) continue;
    SlotImport& result = report.bySlot[slot];
    SlotPlan plan = PlanSlot(files, found, slot, result);
    if (plan.files.empty()) {
      if (!all) result.notMade = "the mod holds none of its files";
      result.missing.clear();
      continue;
    }
    PlanLists(statsText, statsLines, hasStats, names, hasNames, slot, plan, result);
    Prints prints;
    ImportSlot(files, request, slot, plan, madeIn, prints, result, report.failures);
    CheckTwins(files, plan, prints, result);
  }

  report.unclaimed = std::move(found.unclaimed);
  std::sort(report.unclaimed.begin(), report.unclaimed.end());
  return report;
}

}  // namespace loadout
