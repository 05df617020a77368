// restore: the mod folder as it was before loadout's first Apply.
#include "cli/command.h"
#include "cli/mod_step.h"
#include "cli/output.h"
#include "history/game_options.h"
#include "history/history_words.h"
#include "history/restore.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::Counted;

// Undoes loadout's work on one mod folder and reports the result, as text or as one JSON document.
// Run settles the game folder first, then the mod name, then how much history to keep, and only
// then calls RestoreMod, once. The report goes to StepOutcome together with both printers and the
// json_ and verbose_ flags. The printers only read that report, so nothing on disk depends on the
// output form.
class RestoreCommand : public ModCommand {
 public:
  const char* Name() const override { return "restore"; }
  const char* Description() const override {
    return "Put the mod folder back as it was before loadout first applied it: remove the files "
           "Apply wrote, put back the mod's own that they replaced, keep files changed by hand. "
           "Asks nothing; prints what it did. Exit 0 when done, 1 when a step failed (run it "
           "again to finish), 2 when the library is missing or the mod name is refused";
  }
  // The base class goes first: game_ and json_, which Run reads, are not declared here but come
  // from ModCommand.
  void AddOptions(CLI::App& app) override {
    ModCommand::AddOptions(app);
    AddStepVerboseFlag(app, verbose_);
    AddKeepOption(app, keep_);
  }

  // Asks nothing, prints what it did.
  int Run(const Context& context) override {
    // This comes before a Files is opened on game_, so a missing game folder ends with the usage
    // exit code and nothing restored.
    if (GameFolderMissing(context, game_)) return kExitUsage;
    const CheckedModName modName = ModNameOf(context);
    const std::unique_ptr<platform::Files> files = context.FilesIn(game_);
    // Zero counts as a given value: with keep_ at 0 the game folder's options are not read, and
    // only the initial -1 falls back to their historySteps.
    const int keep = keep_ >= 0 ? keep_ : ReadGameOptions(*files).historySteps;
    const RestoreReport report = RestoreMod(*files, context.library, modName, keep);
    // This command offers no option for the line, so LineOf gets an empty value where status
    // passes the user's own.
    return StepOutcome(context, modName, LineOf(*files, {}), report, Name(), json_, verbose_,
                       PrintRestoreJson, PrintRestore);
  }

 private:
  // The summary line, the files kept as changed by hand and the failures; `verbose` adds a line
  // per file removed or put back.
  static void PrintRestore(std::ostream& out, const std::string& modFolder,
                           const RestoreReport& report, bool verbose) {
    // Stands before both early returns, so a record set aside is mentioned even when nothing is
    // known or the restore was refused.
    if (!report.recordSetAside.empty()) out << RecordSetAsideText(report.recordSetAside) << "\n";
    if (report.nothingKnown) {
      out << NothingToRestoreText(modFolder) << "\n";
      return;
    }
    // A refused restore gets no summary here, since its counts would read as work done. The JSON
    // form carries the text under "refusal".
    if (!report.refusal.empty()) return;
    // The failure count joins two lists that are printed separately below: 2 failures and 1
    // refused path give "3 failures", then their own lines.
    out << "Restored " << modFolder << ": " << CleanupSummary(report.cleanup, CleanupKind::kRestore)
        << ", " << Counted(std::size_t(report.foldersRemoved), "folder", "folders") << " removed, "
        << Counted(report.failures.size() + report.refused.size(), "failure", "failures") << "\n";
    PrintCleanup(out, report.cleanup, verbose);
    PrintFailures(out, report.failures);
    for (const WriteFailure& refused : report.refused) {
      out << "refused\t" << platform::ShownPath(refused.path) << "\t" << refused.reason << "\n";
    }
    // The sentence names hand-changed files as the reason the record stays, so it is held back
    // when a step failed. Refused paths do not hold it back.
    if (report.recordKept && report.failures.empty()) {
      out << "The record stays: it keeps the mod's own copies of the files changed by hand.\n";
    }
  }

  static void PrintRestoreJson(std::ostream& out, const CheckedModName& modName,
                               const RestoreReport& report) {
    // Unlike the text form this has no early return: every key is written on every run, so a
    // reader tells the outcomes apart by "refusal", "nothingKnown" and "succeeded".
    PrintJson(out, {{"modName", modName.Text()},
                    {"modFolder", platform::ShownPath(ModOutputDir(modName.Text()))},
                    {"refusal", TextOrNull(report.refusal)},
                    {"nothingKnown", report.nothingKnown},
                    {"succeeded", report.Succeeded()},
                    {"foldersRemoved", report.foldersRemoved},
                    {"recordKept", report.recordKept},
                    {"recordSetAside", PathOrNull(report.recordSetAside)},
                    {"cleanup", CleanupJson(report.cleanup)},
                    {"failures", FailuresJson(report.failures)},
                    {"refused", FailuresJson(report.refused)}});
  }

  bool verbose_ = false;
  int keep_ = -1;  // as remembered for the game folder
};

}  // namespace

std::unique_ptr<Command> NewRestoreCommand() {
  return std::make_unique<RestoreCommand>();
}

}  // namespace loadout::cli
