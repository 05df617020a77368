// An Apply report in words for people, as the window shows it and the command line tool prints
// it. Names and paths are UTF-8; a game name is the bytes its file holds.
#pragma once

#include <cstddef>
#include <string>

#include "assembly/apply_input.h"
#include "assembly/apply_report.h"
#include "assembly/mod_history.h"
#include "assembly/restore.h"

namespace loadout {

// One line per finding: "BulletStyle "15": the game knows bullet styles 1 to 14"; with a
// `lead`, each line starts with it and says whether the game rejects or misreads the value.
std::string FindingsText(const std::vector<StatFinding>& findings, const std::string& lead = {});

// The statistics the game would reject or misread, one line each after the slot and variant;
// empty when there are none.
std::string StatFindingsText(const ApplyReport& report, const ModSelection& selection);

// "1 file", "2 files": a count with the word that fits it.
std::string Counted(std::size_t count, const char* one, const char* many);

// Why nothing was written, for a refused Apply.
std::string RefusalText(const ApplyReport& report);

// Why Apply was not run: the slots whose names no variant has (SelectionRefusal).
std::string UnofferedVariantsText(const std::string& refusal);

// The files the chosen variants lack after a line that counts them: first the slots with no
// variant chosen, then, per slot, "Weapon (variant), N files:" and its files indented; at most
// `maxFileLines` files, then how many more.
// `clean`: the Apply removed what earlier variants left, and the heading says so.
std::string LackingText(const ApplyReport& report, const ModSelection& selection,
                        std::size_t maxFileLines, bool clean = false);

enum class CleanupKind { kCleanApply, kRestore, kUndo };

// "2 removed (left by an earlier variant), 1 put back (the mod's own file), 0 kept (changed
// since it was written)"; a restore's files are "removed (written by loadout)".
std::string CleanupSummary(const Cleanup& cleanup, CleanupKind kind);

// The summary, then each file by what was done with it, "path (source)", in at most `maxLines`
// lines, then how many more.
std::string CleanupText(const Cleanup& cleanup, CleanupKind kind, std::size_t maxLines);

// Each failed write with its reason ("path: reason"), at most `maxFailures`, then how many more.
std::string FailuresText(const std::vector<WriteFailure>& failures, std::size_t maxFailures,
                         std::string_view heading = "Apply could not write everything:");

// What the window tells of an Apply that wrote everything, below the time it ran: the files the
// chosen variants lack (at most `maxFileLines`), the statistics findings, and for a clean Apply
// what it removed, put back or kept.
std::string AppliedDetailsText(const ApplyReport& report, const ApplyInput& input,
                               std::size_t maxFileLines);

// An Apply at a glance, one line per slot with something to say ("3. Ak-74 (Desert): 2 files
// lacking, 1 statistic the game rejects"), the slots with no variant, and for a clean Apply what
// it removed, put back or kept: at most 20 lines, short enough for a tooltip.
std::string AppliedSummaryText(const ApplyReport& report, const ApplyInput& input);

// The warning after an Apply that wrote statistics the game rejects: which weapons, and what the
// game says; empty when there are none.
std::string StatRejectedText(const ApplyReport& report, const ModSelection& selection);

// "Applied at 10:42:13 (Apply 2 since loadout started)."
std::string AppliedAtText(const std::string& time, int appliesThisSession);

// Which slots, and whether the weapon lists box (`boxCaption`), differ from what was applied last;
// empty when nothing does.
std::string UnappliedText(const ModSelection& chosen, const ModSelection& applied,
                          const std::string& boxCaption);

std::string RestoreQuestion(const std::string& modFolder);
std::string NothingToRestoreText(const std::string& modFolder);
// What a restore did: done, or what failed and that restoring again finishes it; each file at
// most `maxLines` lines.
std::string RestoreOutcomeText(const std::string& modFolder, const RestoreReport& report,
                               std::size_t maxLines);

// "the Apply of 15 Dec 2026 18:04" / "the clean Apply of …" / "the restore of …".
std::string StepWords(const HistoryStep& step);
// "3 steps kept: …" with each step's time and the size its kept files take; "no steps kept".
std::string HistoryText(const std::vector<HistoryStep>& steps);
// Asked before the window undoes the last step.
std::string UndoQuestion(const std::string& modFolder, const HistoryStep& step);
std::string NothingToUndoText(const std::string& modFolder);
// What an undo did: done, or what failed and that undoing again finishes it.
std::string UndoOutcomeText(const std::string& modFolder, const UndoReport& report,
                            std::size_t maxLines);
// The files an Apply replaced that had changed since loadout wrote them; empty when none.
std::string ReplacedChangedText(const std::vector<TouchedFile>& files, std::size_t maxLines);

std::string PlayFailedText(const std::string& reason);

// Asked before Close or Play drop changes not applied yet (`unapplied`: UnappliedText).
std::string ApplyFirstQuestion(const std::string& unapplied, bool playing);
// Asked when Play finds no mod folder (`reason`: what Play said).
std::string NoModFolderQuestion(const std::string& reason);

// The mod's record could not be read whole and was kept as `copy`.
std::string RecordSetAsideText(const std::string& copy);

}  // namespace loadout
