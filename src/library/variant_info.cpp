/*
 * Gathers a variant's name and statistics from its text files and lays them out as lines to show.
 * ReadVariantInfo fills a VariantInfo, and VariantSummary sets the chosen one beside the applied
 * one without touching any file. Slots that are not weapons carry a name alone.
 */
#include "library/variant_info.h"

#include "library/install_layout.h"
#include "library/slot_table.h"
#include "library/variant_text.h"

namespace loadout {

VariantInfo ReadVariantInfo(platform::Files& files, const std::string& libraryRoot, int slot,
                            const std::string& variant) {
  VariantInfo info;
  info.gameName = variant;
  if (!IsWeaponSlot(slot) || variant.empty()) return info;
  // front() relies on ReadVariantLines giving as many lines as asked for, even where the file is
  // missing.
  info.gameName = GameName(
      ReadVariantLines(files, libraryRoot, slot, variant, kVariantNameFile, 1).lines.front(),
      variant);
  info.stats = ReadVariantStats(files, libraryRoot, slot, variant).lines;
  info.findings = CheckStats(info.stats);
  return info;
}

std::vector<SummaryLine> VariantSummary(int slot, const VariantInfo& chosen,
                                        const VariantInfo* applied) {
  const auto shown = [](const std::string& value) { return value.empty() ? "(default)" : value; };
  std::vector<SummaryLine> lines;
  if (!IsWeaponSlot(slot)) {
    lines.push_back({std::string(SlotAt(slot).weapon) + ":", chosen.gameName, {}, false});
    return lines;
  }
  lines.push_back(
      {"In the game:", chosen.gameName.empty() ? "(no name)" : chosen.gameName, {}, false});
  for (std::size_t line = 0; line < chosen.stats.size() && line < kStatRules.size(); ++line) {
    SummaryLine summary{std::string(kStatRules[line].key), shown(chosen.stats[line]), {}, false};
    // The raw values are compared, not the shown ones, so "97" against "97.0" counts as a change.
    if (applied != nullptr && line < applied->stats.size() &&
        applied->stats[line] != chosen.stats[line]) {
      summary.before = shown(applied->stats[line]);
      summary.changed = true;
    }
    lines.push_back(std::move(summary));
  }
  return lines;
}

}  // namespace loadout
