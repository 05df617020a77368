#include "assembly/apply.h"

#include "assembly/copy_lists.h"
#include "library/install_layout.h"
#include "library/mod_name.h"

namespace loadout {

std::string ModOutputDir(const std::string& modName) {
  return "mods\\" + modName;
}

void CopyVariantFiles(platform::Files& files, const ApplyInput& input, int slot,
                      ApplyReport& report) {
  const std::string modDir = ModOutputDir(input.modName);
  const std::string variantDir =
      input.libraryRoot + SlotFolderPiece(SlotAt(slot)) + input.selection.Variant(slot);
  std::string source;
  std::string target;
  for (const CopyRow& row : CopyListFor(slot)) {
    source.assign(variantDir).append(row.source);
    target.assign(modDir).append(row.destination);
    const platform::Result result = files.Copy(source, target);
    if (result.Absent()) {
      report.Lacks(slot, row.source);
    } else {
      report.Record(target, result);
    }
  }
}

ApplyReport Apply(platform::Files& files, const ApplyInput& input) {
  ApplyReport report;
  report.refusal = ModNameRefusal(input.modName);
  if (report.Refused()) return report;

  const std::string modDir = ModOutputDir(input.modName);
  report.modsFolderMissing = !files.IsFolder("mods");
  for (const std::string_view tail : kOutputFolders) {
    const std::string path = modDir + std::string(tail);
    const platform::Result result = files.MakeFolder(path);
    if (!result.Done()) report.Fail(path, result.reason);
  }

  if (input.selection.useModifiedWeapons) {
    WriteWeaponNames(files, input, report);
    WriteWeaponStats(files, input, report);
  } else {
    // Only the statistics file goes; a names list written by an earlier Apply stays.
    const std::string stats = WeaponStatsPath(input.modName);
    const platform::Result removed = files.Remove(stats);
    if (removed.Failed()) report.Fail(stats, removed.reason);
  }

  for (int slot = 1; slot <= kSlotCount; ++slot) CopyVariantFiles(files, input, slot, report);

  report.Record(SelectionFilePath(input.libraryRoot),
                WriteSelectionFile(files, input.libraryRoot, input.selection));

  if (report.modsFolderMissing) {
    report.failures.insert(
        report.failures.begin(),
        {"mods",
         "no folder \"mods\" in " + files.WorkingFolder() + ": is this the game's folder? (" +
             std::to_string(report.writesIntoMissingMods) + " writes into the mod failed)"});
  }
  return report;
}

std::array<std::vector<std::string>, kSlotCount> FindLackingFiles(platform::Files& files,
                                                                  const ApplyInput& input) {
  ApplyReport report;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string variantDir =
        input.libraryRoot + SlotFolderPiece(SlotAt(slot)) + input.selection.Variant(slot);
    if (input.selection.useModifiedWeapons && slot <= kWeaponSlotCount) {
      for (const std::string_view tail : {"\\name.txt", "\\stats.ini"}) {
        if (!files.IsFile(variantDir + std::string(tail))) report.Lacks(slot, tail);
      }
    }
    for (const CopyRow& row : CopyListFor(slot)) {
      if (!files.IsFile(variantDir + std::string(row.source))) report.Lacks(slot, row.source);
    }
  }
  return report.lacking;
}

}  // namespace loadout
