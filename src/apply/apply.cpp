#include "apply/apply.h"

#include <algorithm>
#include <optional>

#include "apply/apply_plan.h"
#include "apply/apply_words.h"
#include "apply/mod_writes.h"
#include "apply/open_line_apply.h"
#include "apply/weapon_lists.h"
#include "history/history_files.h"
#include "history/mod_cleanup.h"
#include "history/mod_lock.h"
#include "history/mod_record.h"
#include "library/animation_format.h"
#include "library/copy_lists.h"
#include "library/install_layout.h"
#include "library/picture_format.h"
#include "library/variant_text.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Copies the slot's rows for its chosen variant, replacing targets.
void CopyVariantFiles(const ApplyInput& input, int slot, ModWrites& writes, ApplyReport& report) {
  const std::string& variant = input.selection.Variant(slot);
  for (const CopyRow& row : CopyListFor(slot)) {
    const platform::Result result =
        writes.Copy(VariantFilePath(input.libraryRoot, SlotAt(slot), variant, row.source),
                    std::string(row.destination), slot);
    if (result.Absent()) {
      report.Lacks(slot, row.source);
    } else if (result.Unusable()) {
      report.Lacks(slot, row.source, result.reason);
    }
  }
}

// Writes the weapon lists and the variants' files into the mod, with its record, and stores the
// selection.
void Write(platform::Files& files, const ApplyInput& input, ApplyReport& report) {
  WeaponLists lists;
  if (input.selection.useModifiedWeapons) {
    lists.names = WeaponNamesText(files, input, report);
    lists.stats = WeaponStatsText(files, input, report);
  }
  ModWrites writes(files, input, report);
  writes.Prepare(PlannedWrites(input, lists));
  writes.MakeFolders();

  if (input.selection.useModifiedWeapons) {
    writes.Replace(std::string(kWeaponNamesTail), lists.names, kNamesListSource);
    writes.Replace(std::string(kWeaponStatsTail), lists.stats, kStatsFileSource);
  } else {
    // Only the statistics file goes; a names list written by an earlier Apply stays.
    writes.RemoveStatsFile();
  }

  for (int slot = 1; slot <= kSlotCount; ++slot) CopyVariantFiles(input, slot, writes, report);
  if (input.clean) writes.CleanLeftovers();
  writes.Finish();

  // The stored selection says what the mod holds: an Apply that wrote nothing into it leaves the
  // selection as it was.
  if (std::any_of(report.written.begin(), report.written.end(), IsInModsFolder)) {
    report.Record(SelectionFilePath(input.libraryRoot),
                  WriteSelectionFile(files, input.libraryRoot, input.selection));
  }
}

// A bitmap the chosen variant brings, judged as the window judges it before it draws: one that
// cannot be drawn is named once, whichever rows copy it.
void JudgePicture(platform::Files& files, const ApplyInput& input, int slot, std::string_view tail,
                  ApplyReport& report) {
  if (!EndsWithBmp(tail)) return;
  std::vector<PictureFinding>& found = report.pictureFindings[slot];
  const std::string shown(tail.substr(1));
  for (const PictureFinding& finding : found) {
    if (finding.file == shown) return;
  }
  std::string bytes;
  const std::string path =
      VariantFilePath(input.libraryRoot, SlotAt(slot), input.selection.Variant(slot), tail);
  const platform::Result read = files.ReadBytes(path, bytes, kMaxPictureFileBytes);
  if (read.Absent()) return;  // lacking, which is told apart
  const PictureCheck check = read.Done() ? CheckBitmap(bytes) : PictureCheck{read.reason};
  if (!check.Ok() && !check.tooLarge) found.push_back({shown, check.problem});
}

// The pictures, sounds and animations of the chosen variants, as the game would load them.
void JudgeChosenFiles(platform::Files& files, const ApplyInput& input, ApplyReport& report) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string& variant = input.selection.Variant(slot);
    if (variant.empty()) continue;
    for (const CopyRow& row : CopyListFor(slot))
      JudgePicture(files, input, slot, row.source, report);
    report.fileFindings[slot] = VariantFileProblems(files, input.libraryRoot, slot, variant);
  }
}

// The animation files of the chosen variants, judged before anything is written: one the game
// hangs on refuses the whole selection, and the others are reported.
void JudgeAnimations(platform::Files& files, const ApplyInput& input, ApplyReport& report) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string& variant = input.selection.Variant(slot);
    for (const CopyRow& row : CopyListFor(slot)) {
      if (!EndsWithPoa(row.source)) continue;
      const std::string path =
          VariantFilePath(input.libraryRoot, SlotAt(slot), variant, row.source);
      if (!files.IsFile(path)) continue;
      for (FileProblem& problem :
           JudgeVariantFile(files, path, platform::ShownPath(std::string(row.source.substr(1))))) {
        report.fileFindings[slot].push_back(std::move(problem));
      }
    }
  }
  if (report.FileCount(true) > 0) report.refusal = GameStoppingFilesText(report, input.selection);
}

}  // namespace

ApplyReport Apply(platform::Files& files, const ApplyInput& input) {
  ApplyReport report;
  report.refusal = LibraryRefusal(files, input.libraryRoot);
  if (report.refusal.empty()) report.refusal = input.modName.Refusal();
  if (report.refusal.empty()) {
    report.refusal = ModNameRefusalIn(input.modName.Text(), files.WorkingFolder());
  }
  if (report.Refused()) return report;
  JudgeAnimations(files, input, report);
  if (report.Refused()) return report;

  platform::FileLock lock;
  if (std::string busy = TakeModLock(files, input.modName.Text(), lock, "written"); !busy.empty()) {
    report.failures.push_back({ApplyLockPath(input.modName.Text()), std::move(busy)});
    report.stoppedBeforeWriting = true;
    return report;
  }

  report.modsFolderMissing = !files.IsFolder(std::string(kModsFolder));
  std::optional<HistoryFiles> history;
  if (!report.modsFolderMissing) {
    RemoveLeftoverTemporaries(files, input.modName.Text());
    if (input.historySteps > 0) {
      history.emplace(files, input.modName.Text(), input.clean ? "clean apply" : "apply");
    } else {
      // Steps kept before would no longer lead back: this Apply is not among them.
      DropHistory(files, input.modName.Text(), report.failures);
    }
  }
  // An Apply whose history cannot begin would be one that cannot be undone: it writes nothing.
  if (history && !history->Problem().empty()) {
    report.failures.push_back(
        {HistoryFolder(input.modName.Text()), history->Problem() + ": nothing was written"});
    report.stoppedBeforeWriting = true;
    return report;
  }
  // Every write from here on is kept in the history, so that this Apply can be undone.
  platform::Files& writer = history ? *history : files;
  if (input.line == GameLine::kOpen) {
    WriteOpenLine(writer, input, report);
  } else {
    Write(writer, input, report);
  }
  if (history) history->Finish(input.historySteps, report.failures);
  report.NoteSlotsWithoutVariant(input.selection.variants);
  JudgeChosenFiles(files, input, report);

  if (report.modsFolderMissing) {
    const std::string game = files.WorkingFolder();
    const std::string where = files.IsFolder(game)
                                  ? "no folder \"mods\" in " + game + ": is this the game's folder?"
                                  : "the game folder \"" + game + "\" does not exist";
    report.failures.insert(
        report.failures.begin(),
        {std::string(kModsFolder), where + " (" + std::to_string(report.writesIntoMissingMods) +
                                       " writes into the mod failed)"});
  }
  return report;
}

std::vector<TouchedFile> HandEditsApplyWouldReplace(platform::Files& files,
                                                    const ApplyInput& input) {
  std::vector<TouchedFile> edits;
  if (!input.modName.Usable()) return edits;
  if (input.line == GameLine::kOpen) return OpenLineFilesChangedSince(files, input);
  const std::string& modName = input.modName.Text();
  const ModRecord record = ReadModRecord(files, modName);
  const WeaponLists lists;
  for (const PlannedWrite& write : PlannedWrites(input, lists)) {
    const auto recorded = record.files.find(write.tail);
    if (recorded == record.files.end() || !recorded->second.known || recorded->second.pending) {
      continue;
    }
    // A file the variant lacks is not written, and replaces nothing.
    if (!write.source.empty() && !files.IsFile(write.source)) continue;
    FileFingerprint now;
    const std::string path = ModFilePath(modName, write.tail);
    if (ReadFingerprint(files, path, now).Done() && now != recorded->second.fingerprint) {
      edits.push_back({path, SourceWords(recorded->second.source, recorded->second.variant)});
    }
  }
  return edits;
}

ApplyReport FindLackingFiles(platform::Files& files, const ApplyInput& input) {
  ApplyReport report;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const auto has = [&](std::string_view tail) {
      return files.IsFile(
          VariantFilePath(input.libraryRoot, SlotAt(slot), input.selection.Variant(slot), tail));
    };
    const std::string& variant = input.selection.Variant(slot);
    const bool lists = input.selection.useModifiedWeapons && IsWeaponSlot(slot);
    if (IsWeaponSlot(slot) && (lists || !variant.empty())) {
      // Each text file read once, as Apply reads it: one that cannot be read as text lacks too.
      const VariantLines stats = ReadVariantStats(files, input.libraryRoot, slot, variant);
      if (lists) {
        const VariantLines name =
            ReadVariantLines(files, input.libraryRoot, slot, variant, kVariantNameFile, 1);
        if (name.Lacking()) report.Lacks(slot, kVariantNameFile, name.problem);
        if (stats.Lacking()) report.Lacks(slot, kVariantStatsFile, stats.problem);
      }
      if (!variant.empty()) report.statFindings[slot] = CheckStatsFor(input.line, stats.lines);
    }
    for (const CopyRow& row : CopyListFor(slot)) {
      if (!has(row.source)) report.Lacks(slot, row.source);
    }
  }
  JudgeChosenFiles(files, input, report);
  report.NoteSlotsWithoutVariant(input.selection.variants);
  return report;
}

}  // namespace loadout
