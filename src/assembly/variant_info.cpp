/*
 * Reads what a variant is called in the game and its statistics, and lays them out as rows for a
 * summary. The rows can be compared with those of the variant applied last, so VariantSummary
 * takes two results of ReadVariantInfo, the second optional.
 */
#include "assembly/variant_info.h"

#include "assembly/weapon_lists.h"
#include "library/install_layout.h"
#include "library/slot_table.h"

namespace loadout {

std::vector<std::string> ReadVariantStats(platform::Files& files, const std::string& libraryRoot,
                                          int slot, const std::string& variant) {
  // ReadStatLines uses no more of the input than the library root and this slot's variant, so the
  // rest can stay unset.
  ApplyInput input;
  input.libraryRoot = libraryRoot;
  input.selection.Variant(slot) = variant;
  return ReadStatLines(files, input, slot);
}

VariantInfo ReadVariantInfo(platform::Files& files, const std::string& libraryRoot, int slot,
                            const std::string& variant) {
  VariantInfo info;
  info.gameName = variant;
  // Slots past the weapon slots have no name or statistics file; the variant's own name stands for
  // them.
  if (slot > kWeaponSlotCount || variant.empty()) return info;
  const std::string first =
      files.OpenText(VariantFilePath(libraryRoot, SlotAt(slot), variant, kVariantNameFile))
          .NextLine();
  // A first line of "0" keeps the folder name set above, as WeaponNamesText does. An empty line
  // gives an empty name, shown later as "(no name)".
  if (first != "0") info.gameName = first;
  info.stats = ReadVariantStats(files, libraryRoot, slot, variant);
  info.findings = CheckStats(info.stats);
  return info;
}

std::vector<SummaryLine> VariantSummary(int slot, const VariantInfo& chosen,
                                        const VariantInfo* applied) {
  const auto shown = [](const std::string& value) { return value.empty() ? "(default)" : value; };
  std::vector<SummaryLine> lines;
  if (slot > kWeaponSlotCount) {
    lines.push_back({std::string(SlotAt(slot).weapon) + ":", chosen.gameName, {}, false});
    return lines;
  }
  lines.push_back(
      {"In the game:", chosen.gameName.empty() ? "(no name)" : chosen.gameName, {}, false});
  for (std::size_t line = 0; line < chosen.stats.size() && line < kStatRules.size(); ++line) {
    SummaryLine summary{std::string(kStatRules[line].key), shown(chosen.stats[line]), {}, false};
    // Compares the raw values, not the shown ones; without an applied variant no row is marked as
    // changed.
    if (applied != nullptr && line < applied->stats.size() &&
        applied->stats[line] != chosen.stats[line]) {
      summary.before = shown(applied->stats[line]);
      summary.changed = true;
    }
    lines.push_back(std::move(summary));
  }
  return lines;
}

std::string FindingsText(const std::vector<StatFinding>& findings) {
  std::string text;
  for (const StatFinding& finding : findings) {
    if (!text.empty()) text += "\n";
    text += finding.message;
  }
  return text;
}

}  // namespace loadout
