/*
 * Builds the text of the weapon names and of the weapon statistics that an Apply gives the mod.
 * Both walk the same weapon table in its order: an entry with slot 0 brings its own fixed text,
 * and the others are filled from the files of the variant chosen for their slot. Files that are
 * missing or unreadable are noted in the report, and the text is still completed with empty
 * values.
 */
#include "assembly/weapon_lists.h"

#include <vector>

#include "assembly/weapon_order.h"
#include "library/game_layout.h"
#include "library/install_layout.h"

namespace loadout {

namespace {

// The first `count` lines of a variant's text file. A file that is missing, or that cannot be
// read as text (a special file, a line past the limit), gives empty lines and is noted as lacking.
std::vector<std::string> ReadVariantLines(platform::Files& files, const ApplyInput& input, int slot,
                                          std::string_view tail, std::size_t count,
                                          ApplyReport& report) {
  platform::TextReader reader = files.OpenText(
      VariantFilePath(input.libraryRoot, SlotAt(slot), input.selection.Variant(slot), tail));
  std::vector<std::string> lines(count);
  // Always asks for `count` lines: what a short file lacks comes out empty, and anything beyond is
  // not read.
  for (std::string& line : lines) line = reader.NextLine();
  // Tested before IsOpen so that the reason gets into the report; lines read before the problem
  // are thrown away rather than used in part.
  if (!reader.Problem().empty()) {
    report.Lacks(slot, tail, reader.Problem());
    return std::vector<std::string>(count);
  }
  if (!reader.IsOpen()) report.Lacks(slot, tail);
  return lines;
}

}  // namespace

std::vector<std::string> ReadStatLines(platform::Files& files, const ApplyInput& input, int slot) {
  // The caller wants the values alone, so what the file lacks is not passed on.
  ApplyReport ignored;
  return ReadVariantLines(files, input, slot, kVariantStatsFile, kVariantStatKeys.size(), ignored);
}

std::string WeaponNamesText(platform::Files& files, const ApplyInput& input, ApplyReport& report) {
  std::string text;
  for (int i = 0; i < kWeaponNameCount; ++i) {
    const WeaponEntry& weapon = kWeaponOrder[i];
    if (weapon.slot == 0) {
      platform::AppendLine(text, weapon.name);
      continue;
    }
    // One line is asked for, so front() is there even without a file. Each weapon thus adds a
    // line, perhaps an empty one, and the names after it keep their places.
    const std::string lineBuffer =
        ReadVariantLines(files, input, weapon.slot, kVariantNameFile, 1, report).front();
    // A first line of exactly "0" stands for the variant's folder name.
    platform::AppendLine(text,
                         lineBuffer == "0" ? input.selection.Variant(weapon.slot) : lineBuffer);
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
        line.assign(kFixedStatKeys[k]);
        // Key and value are joined as the tables hold them; no separator is added here.
        line.append(weapon.values[k]);
        platform::AppendLine(text, line);
      }
      continue;
    }
    platform::AppendLine(text, SlotAt(weapon.slot).section);
    const std::vector<std::string> values = ReadVariantLines(
        files, input, weapon.slot, kVariantStatsFile, kVariantStatKeys.size(), report);
    // Checks the values as read; they go into the text unchanged, whatever is found.
    report.statFindings[weapon.slot] = CheckStats(values);
    for (std::size_t k = 0; k < kVariantStatKeys.size(); ++k) {
      line.assign(kVariantStatKeys[k]);
      line += values[k];
      platform::AppendLine(text, line);
    }
    platform::AppendLine(text, "");
  }
  return text;
}

}  // namespace loadout
