// What restore, undo and the history did, in words for people, as the window shows them and the
// command line tool prints them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "history/cleanup.h"
#include "history/history_steps.h"
#include "history/restore.h"
#include "history/undo.h"

namespace loadout {

enum class CleanupKind { kCleanApply, kRestore, kUndo };

// "2 removed (left by an earlier variant), 1 put back (the mod's own file), 0 kept (changed
// since it was written)"; a restore's files are "removed (written by loadout)".
std::string CleanupSummary(const Cleanup& cleanup, CleanupKind kind);

// The summary, then each file by what was done with it, "path (source)", in at most `maxLines`
// lines, then how many more.
std::string CleanupText(const Cleanup& cleanup, CleanupKind kind, std::size_t maxLines);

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

// The mod's record could not be read whole and was kept as `copy`.
std::string RecordSetAsideText(const std::string& copy);

}  // namespace loadout
