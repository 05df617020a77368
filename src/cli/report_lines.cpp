/*
 * Prints the outcome of each command as plain text: where there is a summary it comes before the
 * item lines, whose columns are separated by tabs. The helpers for statistics, cleanups and
 * failures are shared by the printers below, so their lines look alike after an apply, a restore
 * or an undo. With verbose off, files removed or put back are left to the summary, while files
 * kept and failures are still named.
 */
#include "cli/report_lines.h"

#include "assembly/report_text.h"
#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

constexpr char kNoVariantChosen[] = "(no variant chosen)";

// One line per statistic the game would reject or misread.
void PrintStatFindings(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
  for (const auto [slot, list] : report.statFindings) {
    for (const StatFinding& finding : list) {
      out << "stats\t" << slot << "\t" << input.selection.Variant(slot) << "\t"
          << (finding.error ? "error" : "warning") << "\t" << finding.message << "\n";
    }
  }
}

// One line per file a clean Apply or a restore kept because it was changed by hand, and with
// `verbose` per file removed or put back too: the word, the path and where the file came from.
// The summary line counts them all.
void PrintCleanup(std::ostream& out, const Cleanup& cleanup, bool verbose) {
  const std::pair<const char*, const std::vector<TouchedFile>*> groups[] = {
      {"removed", &cleanup.removed},
      {"put-back", &cleanup.putBack},
      {"kept", &cleanup.keptChanged}};
  for (const auto& [word, files] : groups) {
    // Comparing addresses picks out the kept list, which is printed even when verbose is off.
    if (!verbose && files != &cleanup.keptChanged) continue;
    for (const TouchedFile& file : *files) {
      out << word << "\t" << ShownPath(file.path) << "\t" << file.source << "\n";
    }
  }
}

void PrintFailures(std::ostream& out, const std::vector<WriteFailure>& failures) {
  for (const WriteFailure& failure : failures) {
    out << "failed\t" << ShownPath(failure.path) << "\t" << failure.reason << "\n";
  }
}

}  // namespace

void PrintVariantLists(std::ostream& out, const VariantLists& lists, bool longForm) {
  // A slot without names prints nothing. For a slot 3 with two names there are two lines, each
  // starting with 3, and the long form puts the weapon between number and name.
  for (const auto [slot, names] : lists) {
    for (const std::string& name : names) {
      out << slot << "\t";
      if (longForm) out << SlotAt(slot).weapon << "\t";
      out << name << "\n";
    }
  }
}

void PrintSelection(std::ostream& out, const ModSelection& selection) {
  for (const auto [slot, variant] : selection.variants) {
    out << slot << "\t" << SlotAt(slot).weapon << "\t" << variant << "\n";
  }
  out << "modified-weapons\t" << (selection.useModifiedWeapons ? "on" : "off") << "\n";
}

void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                 bool verbose) {
  const std::string modFolder = ShownPath(ModOutputDir(input.modName.Text()));
  // Each part but the last ends in a comma and a space, so the optional parts can drop out without
  // leaving a gap. The failure count is printed unconditionally and closes the line; a new part
  // belongs before it.
  out << (report.modsFolderMissing ? "Not applied to " : "Applied to ") << modFolder << ": "
      << Counted(report.written.size(), "file", "files") << " written, "
      << Counted(report.LackingCount(), "file", "files") << " the chosen variants lack, ";
  if (!report.slotsWithoutVariant.empty()) {
    out << Counted(report.slotsWithoutVariant.size(), "slot", "slots")
        << " with no variant chosen, ";
  }
  // Either kind of finding brings in the whole part, so with no errors and two warnings both
  // counts are still given.
  if (const std::size_t errors = report.StatCount(true), warnings = report.StatCount(false);
      errors + warnings > 0) {
    out << Counted(errors, "statistic", "statistics") << " the game rejects, " << warnings
        << " it misreads, ";
  }
  // Without a clean run the summary does not mention the cleanup at all.
  if (input.clean) out << CleanupSummary(report.cleanup, CleanupKind::kCleanApply) << ", ";
  out << Counted(report.failures.size(), "failure", "failures") << "\n";
  if (!report.recordSetAside.empty()) out << RecordSetAsideText(report.recordSetAside) << "\n";
  PrintStatFindings(out, input, report);
  PrintCleanup(out, report.cleanup, verbose);
  // Not tied to verbose: these files held changes made by hand, so their owner is told of each
  // one.
  for (const TouchedFile& file : report.replacedChanged) {
    out << "replaced	" << ShownPath(file.path) << "	" << file.source
        << "	changed since it was written; kept in the history\n";
  }
  PrintFailures(out, report.failures);
  // What follows is for verbose only; a line that must reach each user belongs above this.
  if (!verbose) return;
  for (const int slot : report.slotsWithoutVariant) {
    // The two tabs in a row leave the variant column empty, so the text lands in the fourth
    // column, where the lines below have the file.
    out << "lacks\t" << slot << "\t\t" << kNoVariantChosen << "\n";
  }
  for (const auto [slot, files] : report.lacking) {
    for (const std::string& file : files) {
      out << "lacks\t" << slot << "\t" << input.selection.Variant(slot) << "\t" << ShownPath(file)
          << "\n";
    }
  }
}

void PrintCheck(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                bool modFolderPresent, bool longForm) {
  // Writes the leading columns for both kinds of line in the loop, so that the long form adds the
  // weapon to both in the same place.
  const auto slotColumns = [&](int slot) {
    out << slot << "\t";
    if (longForm) out << SlotAt(slot).weapon << "\t";
  };
  // Walks the slot numbers rather than the report's lists, so the two kinds of line come out mixed
  // in slot order. A slot with a variant that lacks nothing prints no line.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (input.selection.Variant(slot).empty()) {
      slotColumns(slot);
      // The tab stands for the empty variant: slot 3 in the short form gives 3, an empty column,
      // then the text.
      out << "\t" << kNoVariantChosen << "\n";
      continue;
    }
    for (const std::string& file : report.lacking[slot]) {
      slotColumns(slot);
      out << input.selection.Variant(slot) << "\t" << ShownPath(file) << "\n";
    }
  }
  PrintStatFindings(out, input, report);
  out << "mod-folder\t" << ShownPath(ModOutputDir(input.modName.Text())) << "\t"
      << (modFolderPresent ? "present" : "absent") << "\n";
}

void PrintRestore(std::ostream& out, const std::string& modFolder, const RestoreReport& report,
                  bool verbose) {
  // Comes before the early returns, so a record set aside is reported even when nothing is
  // restored.
  if (!report.recordSetAside.empty()) out << RecordSetAsideText(report.recordSetAside) << "\n";
  if (report.nothingKnown) {
    out << NothingToRestoreText(modFolder) << "\n";
    return;
  }
  // Prints nothing for a refusal, as StepOutcome writes that on the error stream.
  if (!report.refusal.empty()) return;
  out << "Restored " << modFolder << ": " << CleanupSummary(report.cleanup, CleanupKind::kRestore)
      << ", " << Counted(std::size_t(report.foldersRemoved), "folder", "folders") << " removed, "
      << Counted(report.failures.size(), "failure", "failures") << "\n";
  PrintCleanup(out, report.cleanup, verbose);
  PrintFailures(out, report.failures);
  // Left out when something failed: the sentence speaks only of files changed by hand, and a
  // failed run is to be repeated first.
  if (report.recordKept && report.failures.empty()) {
    out << "The record stays: it keeps the mod's own copies of the files changed by hand.\n";
  }
}

void PrintUndo(std::ostream& out, const std::string& modFolder, const UndoReport& report,
               bool verbose) {
  // This test and the next keep the summary from reading the step when none was undone.
  if (report.nothingToUndo) {
    out << NothingToUndoText(modFolder) << "\n";
    return;
  }
  if (!report.refusal.empty()) return;
  out << "Undid " << StepWords(report.step) << " in " << modFolder << ": "
      << CleanupSummary(report.cleanup, CleanupKind::kUndo) << ", "
      << Counted(report.failures.size(), "failure", "failures") << "; "
      << Counted(static_cast<std::size_t>(report.stepsLeft), "step", "steps") << " left\n";
  PrintCleanup(out, report.cleanup, verbose);
  PrintFailures(out, report.failures);
}

void PrintStatus(std::ostream& out, const ModStatus& status) {
  // Zero applies stands for no record, and the last selection is then not read. The lists below
  // are printed in either case, and are silent when empty.
  if (status.record.applies == 0) {
    out << "record\tnone\n";
  } else {
    PrintSelection(out, status.record.lastApplied);
  }
  for (const std::string& entry : status.record.refusedEntries) {
    out << "refused\t" << entry << "\n";
  }
  for (const LeftFile& file : status.left) {
    out << "left\t" << ShownPath(file.path) << "\t"
        << SourceWords(file.file.source, file.file.variant) << "\t"
        << (file.changed ? "changed" : "unchanged") << "\n";
  }
  // The tab after the word "files" separates the columns, so the counts carry their unit inside
  // the column.
  for (const HistoryStep& step : status.history) {
    out << "step\t" << step.number << "\t" << StepWords(step) << "\t" << step.filesKept
        << " files\t" << step.bytesKept << " bytes\n";
  }
}

}  // namespace loadout::cli
