/*
 * Builds the weapon names list, the classic statistics file and the open line's server file as
 * text from the selected variants' own files. Each reads through ReadNoted, which notes a lack in
 * `report` yet still gives lines, so one variant's missing file never stops the rest. The first
 * two walk kWeaponOrder, which fixes the order of their output, and take weapons of slot 0 from
 * that table; the third gathers values by slot number and leaves order and units to
 * OpenLineWeaponsText.
 */
#include "apply/weapon_lists.h"

#include <vector>

#include "apply/weapon_order.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/stat_rules.h"
#include "library/variant_text.h"
#include "platform/text.h"

namespace loadout {

namespace {

// The first `count` lines of the slot's variant's text file. A file that is missing, or that
// cannot be read as text, gives empty lines and is noted as lacking.
std::vector<std::string> ReadNoted(platform::Files& files, const ApplyInput& input, int slot,
                                   std::string_view tail, std::size_t count, ApplyReport& report) {
  VariantLines read =
      ReadVariantLines(files, input.libraryRoot, slot, input.selection.Variant(slot), tail, count);
  if (!read.problem.empty()) {
    report.Lacks(slot, tail, read.problem);
  } else if (!read.present) {
    report.Lacks(slot, tail);
  }
  return std::move(read.lines);
}

}  // namespace

std::string WeaponNamesText(platform::Files& files, const ApplyInput& input, ApplyReport& report) {
  std::string text;
  // Ends at index 16, slot 14's entry; Punch, Grenade and Stationary Gun, at 17 to 19, appear in
  // the statistics file alone.
  for (int i = 0; i < kWeaponNameCount; ++i) {
    const WeaponEntry& weapon = kWeaponOrder[i];
    if (weapon.slot == 0) {
      platform::AppendLine(text, weapon.name);
      continue;
    }
    const std::string first =
        ReadNoted(files, input, weapon.slot, kVariantNameFile, 1, report).front();
    platform::AppendLine(text, GameName(first, input.selection.Variant(weapon.slot)));
  }
  return text;
}

std::string WeaponStatsText(platform::Files& files, const ApplyInput& input, ApplyReport& report) {
  std::string text;
  platform::AppendLine(text, "[Info]");
  platform::AppendLine(text, "Name=" + input.modName.Text());
  platform::AppendLine(text, "Version=1");
  platform::AppendLine(text, "");
  std::string line;
  for (const WeaponEntry& weapon : kWeaponOrder) {
    if (weapon.slot == 0) {
      line = "[";
      line.append(weapon.name);
      line += ']';
      platform::AppendLine(text, line);
      for (std::size_t k = 0; k < kFixedStatKeys.size(); ++k) {
        // These keys carry their own "=", unlike those of kStatRules below.
        line.assign(kFixedStatKeys[k]);
        line.append(weapon.values[k]);
        platform::AppendLine(text, line);
      }
      // No blank line here: 4 lines of [Info], 6 fixed sections of 10 and 14 variant sections of
      // 11 make the 218.
      continue;
    }
    platform::AppendLine(text, SlotAt(weapon.slot).section);
    const std::vector<std::string> values =
        ReadNoted(files, input, weapon.slot, kVariantStatsFile, kStatRules.size(), report);
    // Findings are only recorded; the values are written below as they stand.
    report.statFindings[weapon.slot] = CheckStats(values);
    for (std::size_t k = 0; k < kStatRules.size(); ++k) {
      line.assign(kStatRules[k].key);
      line += '=';
      line += values[k];
      platform::AppendLine(text, line);
    }
    platform::AppendLine(text, "");
  }
  return text;
}

OpenLineWeapons OpenLineServerWeapons(platform::Files& files, const ApplyInput& input,
                                      ApplyReport& report, const std::string* base) {
  PerSlot<std::vector<std::string>> values;
  for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
    values[slot] = ReadNoted(files, input, slot, kVariantStatsFile, kStatRules.size(), report);
    // Judges the values as converted, while the raw ones go on to be converted there.
    report.statFindings[slot] = CheckOpenLineStats(values[slot]);
  }
  return OpenLineWeaponsText(input.modName.Text(), values, base);
}

}  // namespace loadout
