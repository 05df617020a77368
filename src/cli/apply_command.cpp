// apply: the selection, from the stored one or a preset with changes on top, applied to the game
// folder.
#include "apply/apply.h"
#include "apply/apply_words.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/selection_input.h"
#include "history/game_options.h"
#include "history/history_words.h"
#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::Counted;
using platform::ShownPath;

// An empty list gives an empty array, so the key has the same type in every report.
json UnreadSpellingsJson(const std::vector<TouchedFile>& files) {
  json entries = json::array();
  for (const TouchedFile& file : files) {
    entries.push_back({{"path", ShownPath(file.path)}, {"readInstead", ShownPath(file.source)}});
  }
  return entries;
}

// AddOptions ties the members to the options, parsing fills them, Settle looks for contradictions
// and Run reads them. The calls must come in that order, and the object must live for as long as
// the parser writes to its members.
class ApplyCommand : public Command {
 public:
  const char* Name() const override { return "apply"; }
  const char* Description() const override {
    return "Apply the stored selection (or --selection FILE) with the changes given, in the game "
           "folder; store it and print what was written, what the variants lack and what failed. "
           "Exit 0 when all was written, 1 when a write failed, 2 when the library is missing, "
           "the mod name is refused or on a usage error, 3 when all was written but the game "
           "rejects a statistic (and with it the whole weapon statistics file), 4 when nothing "
           "was written for the game would hang or stop on a file of the chosen variants (an "
           "animation that never ends)";
  }
  void AddOptions(CLI::App& app) override {
    selection_.Add(app, true);
    app.add_flag("--verbose", verbose_,
                 "Also print one line per file a variant lacks, and per file a clean Apply "
                 "removed or put back");
    app.add_flag("--clean", clean_,
                 "Also remove the files that earlier variants left in the mod, or put back the "
                 "mod's own; remembered for the game folder");
    app.add_flag("--no-clean", noClean_,
                 "Leave the files of earlier variants (the default); remembered");
    AddKeepOption(app, keep_);
    AddLineOption(app, line_);
  }
  // Gives the first contradiction as a text, or an empty text when there is none; those of the
  // selection come before the one between this command's own flags.
  std::string Settle() override {
    if (std::string contradiction = selection_.Settle(); !contradiction.empty()) {
      return contradiction;
    }
    // Without this refusal --clean would win in Run, where `clean_` alone makes the option true
    // whatever `noClean_` says.
    return clean_ && noClean_ ? "--clean and --no-clean exclude each other" : "";
  }

  int Run(const Context& context) override {
    std::string usageError;
    ApplyInput input = SelectionFor(context, selection_, usageError);
    // Returns before Apply is called, so a usage error applies nothing.
    if (!usageError.empty()) return UsageFailure(context.err, usageError, Name());
    const std::unique_ptr<platform::Files> files = context.FilesIn(selection_.game);
    // The clean option is the game folder's own until a flag changes it.
    const GameOptions stored = ReadGameOptions(*files);
    // With cleaning stored as on, no flag gives true and --no-clean gives false; --clean gives
    // true whatever is stored.
    input.clean = clean_ || (stored.clean && !noClean_);
    // Below zero means the option was not given; 0 counts as given and does not fall back to the
    // stored number.
    input.historySteps = keep_ >= 0 ? keep_ : stored.historySteps;
    input.line = LineOf(*files, line_);
    const ApplyReport report = Apply(*files, input);
    // With JSON a refused Apply still prints its document; as plain text it prints nothing here,
    // and the reason goes to the error stream below.
    if (selection_.json) {
      PrintReportJson(context.out, input, report);
    } else if (!report.Refused()) {
      PrintReport(context.out, input, report);
    }
    // Asked before the statistics and the failures. RefusedForGame parts a refusal over a file
    // that would stop the game from the others, which share the exit code of a usage error.
    if (report.Refused()) {
      context.err << "loadout-cli: " << RefusalText(report) << "\n";
      return report.RefusedForGame() ? kExitStopsGame : kExitUsage;
    }
    // Only when all was written: a failed write takes precedence over a rejected statistic.
    // Misread statistics, which are warnings, leave the exit code alone.
    if (report.Succeeded() && report.StatCount(true) > 0) {
      context.err << "loadout-cli: applied, but the game rejects "
                  << Counted(report.StatCount(true), "statistic", "statistics")
                  << ", and with it the whole weapon statistics file\n";
      return kExitRejected;
    }
    if (report.Succeeded()) return kExitOk;
    // In both cases there is one cause to tell rather than a number of failed writes; front()
    // needs Apply to have recorded it as the first failure.
    if (report.modsFolderMissing || report.stoppedBeforeWriting) {
      context.err << "loadout-cli: " << report.failures.front().reason << "\n";
    } else {
      context.err << "loadout-cli: " << report.failures.size() << " of the writes failed\n";
    }
    return kExitFailed;
  }

 private:
  // The summary line, then the statistics findings, the files kept as changed by hand and the
  // failures; --verbose adds a line per file a variant lacks and per file removed or put back.
  void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report) const {
    const bool open = input.line == GameLine::kOpen;
    const std::string& name = input.modName.Text();
    const std::string modFolder = ShownPath(ModPlacePath(name, input.line));
    const bool applied = !report.modsFolderMissing && !report.stoppedBeforeWriting;
    out << (applied ? "Applied to " : "Not applied to ") << modFolder << ": "
        << Counted(report.written.size(), "file", "files") << " written, "
        << Counted(report.LackingCount(), "file", "files")
        << (open ? " the game takes from its base content (the chosen variants lack them), "
                 : " the chosen variants lack, ");
    // The parts from here on appear only when they apply. Each brings its own comma and space, and
    // the number of failures, printed in every case, ends the line.
    if (!report.slotsWithoutVariant.empty()) {
      out << Counted(report.slotsWithoutVariant.size(), "slot", "slots")
          << " with no variant chosen, ";
    }
    // One count above zero prints both, so a single misread statistic comes with a count of zero
    // rejected ones. The words "it misreads" lean on "the game" before them, so the two must stay
    // together.
    if (const std::size_t errors = report.StatCount(true), warnings = report.StatCount(false);
        errors + warnings > 0) {
      out << Counted(errors, "statistic", "statistics") << " the game rejects, " << warnings
          << " it misreads, ";
    }
    if (const std::size_t unloadable = report.PictureCount() + report.FileCount(false)) {
      out << Counted(unloadable, "file", "files") << " the game cannot load or misreads, ";
    }
    // Said whenever cleaning is on, even if there was nothing to remove.
    if (input.clean) out << CleanupSummary(report.cleanup, CleanupKind::kCleanApply) << ", ";
    if (!report.ownFilesKept.empty()) {
      out << Counted(report.ownFilesKept.size(), "file", "files")
          << " of the mod's own replaced (kept aside for restore), ";
    }
    out << Counted(report.failures.size(), "failure", "failures") << "\n";
    if (!report.recordSetAside.empty()) out << RecordSetAsideText(report.recordSetAside) << "\n";
    if (const std::string unread = UnreadSpellingsText(report); !unread.empty()) {
      out << unread << "\n";
    }
    if (const std::string unread = NotReadByOpenGameText(report); !unread.empty()) {
      out << unread << "\n";
    }
    if (const std::string server = ServerFileText(report); !server.empty()) out << server << "\n";
    if (!report.realisticMode.empty()) out << report.realisticMode << "\n";
    PrintStatFindings(out, input, report);
    PrintFileFindings(out, input, report);
    PrintCleanup(out, report.cleanup, verbose_);
    // Fields parted by tabs with a keyword first, as in PrintLacking.
    for (const TouchedFile& file : report.replacedChanged) {
      out << "replaced\t" << ShownPath(file.path) << "\t" << file.source
          << "\tchanged since it was written; kept in the history\n";
    }
    PrintFailures(out, report.failures);
    if (verbose_) PrintLacking(out, input, report);
  }

  // Four fields a line: the keyword, the slot, the variant and the file. A slot with no variant
  // leaves the third empty, so the fourth keeps its place.
  static void PrintLacking(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
    for (const int slot : report.slotsWithoutVariant) {
      out << "lacks\t" << slot << "\t\t(no variant chosen)\n";
    }
    for (const auto [slot, files] : report.lacking) {
      for (const std::string& file : files) {
        out << "lacks\t" << slot << "\t" << input.selection.Variant(slot) << "\t" << ShownPath(file)
            << "\n";
      }
    }
  }

  static void PrintReportJson(std::ostream& out, const ApplyInput& input,
                              const ApplyReport& report) {
    // Begins with what SelectionReportJson tells; update then adds the keys below, and a key that
    // is in both takes the value given here.
    json document = SelectionReportJson(input, report);
    document.update({
        {"succeeded", report.Succeeded()},
        {"line", GameLineName(input.line)},
        {"modsFolderMissing", report.modsFolderMissing},
        {"counts",
         {{"written", report.written.size()},
          {"lacking", report.LackingCount()},
          {"slotsWithoutVariant", report.slotsWithoutVariant.size()},
          {"statisticErrors", report.StatCount(true)},
          {"statisticWarnings", report.StatCount(false)},
          {"failures", report.failures.size()}}},
        {"written", ShownPaths(report.written)},
        {"clean", input.clean},
        {"recordSetAside", PathOrNull(report.recordSetAside)},
        {"cleanup", CleanupJson(report.cleanup)},
        {"replacedChanged", TouchedJson(report.replacedChanged)},
        {"ownFilesKept", ShownPaths(report.ownFilesKept)},
        {"notReadByOpenGame", report.notReadByOpenGame},
        {"unreadSpellings", UnreadSpellingsJson(report.unreadSpellings)},
        {"serverFileNew", report.serverFileNew},
        {"realisticMode", TextOrNull(report.realisticMode)},
        {"failures", FailuresJson(report.failures)},
    });
    PrintJson(out, document);
  }

  SelectionOptions selection_;
  bool verbose_ = false;
  bool clean_ = false;
  // A flag of its own, so that Run can tell cleaning switched off from cleaning not mentioned.
  bool noClean_ = false;
  int keep_ = -1;     // as remembered for the game folder
  std::string line_;  // the game folder's own when empty
};

}  // namespace

// The class has no name outside this file, so other code gets one here as a plain Command, which
// the caller then owns.
std::unique_ptr<Command> NewApplyCommand() {
  return std::make_unique<ApplyCommand>();
}

}  // namespace loadout::cli
