/*
 * Turns the reports of cleanups, restores and undos, and the list of kept steps, into plain
 * sentences. A cleanup's three lists go through one table of wordings, which feeds both the
 * one-line summary and the longer text; the restore and undo outcomes wrap that longer text. Where
 * something failed, an outcome puts the failures first, then asks for another run, then tells what
 * did get done.
 */
#include "history/history_words.h"

#include <ctime>

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

using platform::Counted;

namespace {

// One of a cleanup's lists with its wording. It refers to the list rather than copying it, so a
// group must not outlive the Cleanup it was made from.
struct CleanupGroup {
  const std::vector<TouchedFile>& files;
  const char* words;
  const char* lead;  // before each file's line
};

// The order here is the order of the counts in the summary and of the file lines below it. The
// kind changes only the summary's words; the leads stay the same.
std::vector<CleanupGroup> GroupsOf(const Cleanup& cleanup, CleanupKind kind) {
  return {
      {cleanup.removed,
       kind == CleanupKind::kCleanApply ? "removed (left by an earlier variant)"
       : kind == CleanupKind::kRestore  ? "removed (written by loadout)"
                                        : "removed (made by the step undone)",
       "removed"},
      {cleanup.putBack,
       kind == CleanupKind::kUndo ? "put back (as it was before)" : "put back (the mod's own file)",
       "put back"},
      {cleanup.changedByHand, "kept (changed since it was written)", "kept"}};
}

}  // namespace

std::string CleanupSummary(const Cleanup& cleanup, CleanupKind kind) {
  std::string text;
  // Empty lists are named too, with a count of 0, so the summary has the same three parts whatever
  // happened.
  for (const CleanupGroup& group : GroupsOf(cleanup, kind)) {
    if (!text.empty()) text += ", ";
    text += std::to_string(group.files.size()) + " " + group.words;
  }
  return text;
}

std::string CleanupText(const Cleanup& cleanup, CleanupKind kind, std::size_t maxLines) {
  std::string text = CleanupSummary(cleanup, kind) + ".";
  std::size_t shown = 0;
  std::size_t all = 0;
  for (const CleanupGroup& group : GroupsOf(cleanup, kind)) {
    for (const TouchedFile& file : group.files) {
      ++all;
      // Goes on counting past the limit instead of stopping, so the last line can tell how many
      // were left out. With `maxLines` 2, three files removed and one kept, two files are shown
      // and the text ends in "... and 2 more". The summary and that last line do not count towards
      // the limit.
      if (shown == maxLines) continue;
      text += "\n" + std::string(group.lead) + ": " + ShownModPath(file.path) + " (" + file.source +
              ")";
      ++shown;
    }
  }
  if (shown < all) text += "\n... and " + std::to_string(all - shown) + " more";
  return text;
}

std::string RestoreQuestion(const std::string& modFolder) {
  return "Put " + modFolder +
         " back as it was before loadout first applied it? Files changed by hand stay.";
}

std::string NothingToRestoreText(const std::string& modFolder) {
  return "Nothing to restore: loadout has no record of applying " + modFolder +
         " in this game folder.";
}

std::string RestoreOutcomeText(const std::string& modFolder, const RestoreReport& report,
                               std::size_t maxLines) {
  const std::string done = CleanupText(report.cleanup, CleanupKind::kRestore, maxLines);
  if (!report.failures.empty()) {
    return FailuresText(report.failures, maxLines, "Restore could not finish:") +
           "\n\nRestore again to finish.\n\n" + done;
  }
  std::string text = modFolder + " is as it was before loadout first applied it: " + done;
  if (!report.refused.empty()) {
    text += "\n\n" + FailuresText(report.refused, maxLines,
                                  "The record named paths no Apply writes: nothing was done for "
                                  "them, and they are no longer in the record:");
  }
  return text;
}

// The sentence says a copy was kept, so `copy` has to be the path of one: CopyDamagedAside returns
// an empty string when it could make none.
std::string RecordSetAsideText(const std::string& copy) {
  return "The mod's record could not be read whole: it was kept as " + platform::ShownPath(copy) +
         ", and a new one begins.";
}

std::string StepWords(const HistoryStep& step) {
  // These words stand when the time cannot be converted; otherwise strftime writes over them, as
  // in "15 Dec 2026 18:04:09".
  char when[64] = "an unknown time";
  if (const std::tm* local = std::localtime(&step.when)) {
    std::strftime(when, sizeof when, "%d %b %Y %H:%M:%S", local);
  }
  const std::string kind = step.kind == "clean apply" ? "clean Apply"
                           : step.kind == "restore"   ? "restore"
                                                      : "Apply";
  return "the " + kind + " of " + when + (step.finished ? "" : " (it did not finish)");
}

std::string HistoryText(const std::vector<HistoryStep>& steps) {
  if (steps.empty()) return "No steps kept: there is nothing to undo.";
  std::string text = Counted(steps.size(), "step", "steps") + " kept, the last first:";
  // ReadHistory gives the oldest step first, so the walk goes backwards. Sizes are rounded up to
  // whole KB: 1 byte gives 1024 / 1024 = 1, 1025 bytes give 2048 / 1024 = 2, and only 0 bytes give
  // 0.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    text += "\n" + StepWords(*step) + ": " +
            Counted(static_cast<std::size_t>(step->filesKept), "file", "files") + " kept, " +
            std::to_string((step->bytesKept + 1023) / 1024) + " KB";
  }
  return text;
}

std::string UndoQuestion(const std::string& modFolder, const HistoryStep& step) {
  return "Undo " + StepWords(step) + " in " + modFolder +
         "? The files it wrote go and the files it replaced or removed come back; files changed "
         "since stay.";
}

std::string NothingToUndoText(const std::string& modFolder) {
  return "Nothing to undo: loadout keeps no step of " + modFolder + " in this game folder.";
}

std::string UndoOutcomeText(const std::string& modFolder, const UndoReport& report,
                            std::size_t maxLines) {
  const std::string done = CleanupText(report.cleanup, CleanupKind::kUndo, maxLines);
  if (!report.failures.empty()) {
    return FailuresText(report.failures, maxLines, "Undo could not finish:") +
           "\n\nUndo again to finish.\n\n" + done;
  }
  std::string text = "Undid " + StepWords(report.step) + " in " + modFolder + ": " + done + "\n" +
                     Counted(static_cast<std::size_t>(report.stepsLeft), "step", "steps") +
                     " left to undo.";
  if (!report.refused.empty()) {
    text += "\n\n" + FailuresText(report.refused, maxLines,
                                  "The step's index named paths no step writes, and nothing was "
                                  "done for them:");
  }
  return text;
}

}  // namespace loadout
