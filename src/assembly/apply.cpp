/*
 * Turns an ApplyInput into a mod folder on disk, or into a list of what the chosen variants lack.
 * Apply checks the library and the mod name, takes the lock, then runs its writing steps one after
 * another whatever the earlier ones gave, and gathers the outcomes in one ApplyReport.
 * FindLackingFiles goes through the same copy lists and the same VariantFilePath but only asks
 * whether the files exist, so a change to how sources are found must reach both.
 */
#include "assembly/apply.h"

#include "assembly/copy_lists.h"
#include "assembly/weapon_lists.h"
#include "library/install_layout.h"

namespace loadout {

void CopyVariantFiles(platform::Files& files, const ApplyInput& input, int slot,
                      ApplyReport& report) {
  const std::string modDir = ModOutputDir(input.modName.Text());
  const std::string& variant = input.selection.Variant(slot);
  for (const CopyRow& row : CopyListFor(slot)) {
    const std::string target = modDir + std::string(row.destination);
    const platform::Result result =
        files.Copy(VariantFilePath(input.libraryRoot, SlotAt(slot), variant, row.source), target);
    // An absent source is a gap in the variant and an unusable one is a gap with its reason;
    // neither counts as a failed write. Whatever is left goes to Record, which tells success from
    // failure.
    if (result.Absent()) {
      report.Lacks(slot, row.source);
    } else if (result.Unusable()) {
      report.Lacks(slot, row.source, result.reason);
    } else {
      report.Record(target, result);
    }
  }
}

ApplyReport Apply(platform::Files& files, const ApplyInput& input) {
  ApplyReport report;
  // The name is checked before it goes into a path, and the first refusal found is the one
  // reported.
  report.refusal = LibraryRefusal(files, input.libraryRoot);
  if (report.refusal.empty()) report.refusal = input.modName.Refusal();
  if (report.Refused()) return report;

  // One Apply of a mod at a time: a second one is refused rather than kept waiting. Without a
  // mods folder there is no lock to take, and nothing will be written into the mod either.
  platform::FileLock lock;
  const std::string lockPath = ApplyLockPath(input.modName.Text());
  const platform::Result locked = files.TryLock(lockPath, lock);
  // Only a busy lock ends the run here. After another lock failure the steps below still run and
  // report their own trouble.
  if (locked.Failed() && locked.reason == platform::kLockBusy) {
    report.failures.push_back(
        {lockPath,
         "another Apply is writing this mod now: nothing was written; try again when "
         "it has finished"});
    return report;
  }

  const std::string modDir = ModOutputDir(input.modName.Text());
  // Set before the first write, because Fail reads it to count failures below the mods folder
  // instead of listing them.
  report.modsFolderMissing = !files.IsFolder(std::string(kModsFolder));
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
    const std::string stats = WeaponStatsPath(input.modName.Text());
    const platform::Result removed = files.Remove(stats);
    if (removed.Failed()) report.Fail(stats, removed.reason);
  }

  for (int slot = 1; slot <= kSlotCount; ++slot) CopyVariantFiles(files, input, slot, report);

  report.Record(SelectionFilePath(input.libraryRoot),
                WriteSelectionFile(files, input.libraryRoot, input.selection));
  report.NoteSlotsWithoutVariant(input.selection.variants);

  if (report.modsFolderMissing) {
    // Built last, when the count is complete, but put first as the cause of the rest: five failed
    // writes into the mod become this one entry with "5 writes".
    report.failures.insert(
        report.failures.begin(),
        {std::string(kModsFolder),
         "no folder \"mods\" in " + files.WorkingFolder() + ": is this the game's folder? (" +
             std::to_string(report.writesIntoMissingMods) + " writes into the mod failed)"});
  }
  return report;
}

ApplyReport FindLackingFiles(platform::Files& files, const ApplyInput& input) {
  ApplyReport report;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const auto has = [&](std::string_view tail) {
      return files.IsFile(
          VariantFilePath(input.libraryRoot, SlotAt(slot), input.selection.Variant(slot), tail));
    };
    // Slots above kWeaponSlotCount have no part in the weapon lists, so these two files are not
    // asked of them.
    if (input.selection.useModifiedWeapons && slot <= kWeaponSlotCount) {
      for (const std::string_view tail : {kVariantNameFile, kVariantStatsFile}) {
        if (!has(tail)) report.Lacks(slot, tail);
      }
    }
    for (const CopyRow& row : CopyListFor(slot)) {
      if (!has(row.source)) report.Lacks(slot, row.source);
    }
  }
  report.NoteSlotsWithoutVariant(input.selection.variants);
  return report;
}

}  // namespace loadout
