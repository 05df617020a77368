// undo: takes back the mod's last Apply, clean Apply or restore.
#include "cli/command.h"
#include "cli/mod_step.h"
#include "cli/output.h"
#include "history/history_words.h"
#include "history/undo.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::Counted;

// One run takes back one step: UndoLastStep does the work and fills an UndoReport, and StepOutcome
// gets that report with the two printers below and gives the exit code. The game folder and the
// JSON choice come from ModCommand.
class UndoCommand : public ModCommand {
 public:
  const char* Name() const override { return "undo"; }
  const char* Description() const override {
    return "Take back the last Apply, clean Apply or restore of the mod: remove the files it "
           "wrote, put back the files it replaced or removed, keep files changed since. Run "
           "again to go further back (as many steps as the history keeps). Exit 0 when done or "
           "nothing is left to undo, 1 when a step failed (run it again to finish), 2 as for "
           "restore";
  }
  void AddOptions(CLI::App& app) override {
    ModCommand::AddOptions(app);
    AddStepVerboseFlag(app, verbose_);
  }

  int Run(const Context& context) override {
    // Checked before the folder is opened, so a missing one ends the run with kExitUsage and no
    // file is changed.
    if (GameFolderMissing(context, game_)) return kExitUsage;
    const CheckedModName modName = ModNameOf(context);
    const std::unique_ptr<platform::Files> files = context.FilesIn(game_);
    // Worked out before UndoLastStep changes files, so it describes the folder as the undo found
    // it.
    const GameLine line = LineOf(*files, {});
    const UndoReport report = UndoLastStep(*files, context.library, modName);
    return StepOutcome(context, modName, line, report, Name(), json_, verbose_, PrintUndoJson,
                       PrintUndo);
  }

 private:
  static void PrintUndo(std::ostream& out, const std::string& modFolder, const UndoReport& report,
                        bool verbose) {
    // Tested first, because the report then holds no step to describe.
    if (report.nothingToUndo) {
      out << NothingToUndoText(modFolder) << "\n";
      return;
    }
    // A refusal gets no text from this printer; the JSON form carries its reason under "refusal".
    if (!report.refusal.empty()) return;
    // The failure count joins both lists: 2 failed writes and 1 refused path give "3 failures",
    // and the rows below still tell them apart.
    out << "Undid " << StepWords(report.step) << " in " << modFolder << ": "
        << CleanupSummary(report.cleanup, CleanupKind::kUndo) << ", "
        << Counted(report.failures.size() + report.refused.size(), "failure", "failures") << "; "
        << Counted(static_cast<std::size_t>(report.stepsLeft), "step", "steps") << " left\n";
    PrintCleanup(out, report.cleanup, verbose);
    PrintFailures(out, report.failures);
    for (const WriteFailure& refused : report.refused) {
      out << "refused\t" << platform::ShownPath(refused.path) << "\t" << refused.reason << "\n";
    }
  }

  static void PrintUndoJson(std::ostream& out, const CheckedModName& modName,
                            const UndoReport& report) {
    // A step is described only when one was found and not refused. Otherwise "step" is null, but
    // the key is still written, so the JSON has the same keys for each outcome.
    const bool stepKnown = !report.nothingToUndo && report.refusal.empty();
    PrintJson(out, {{"modName", modName.Text()},
                    {"modFolder", platform::ShownPath(ModOutputDir(modName.Text()))},
                    {"refusal", TextOrNull(report.refusal)},
                    {"nothingToUndo", report.nothingToUndo},
                    {"succeeded", report.Succeeded()},
                    {"step", stepKnown ? StepJson(report.step) : json(nullptr)},
                    {"stepsLeft", report.stepsLeft},
                    {"cleanup", CleanupJson(report.cleanup)},
                    {"failures", FailuresJson(report.failures)},
                    {"refused", FailuresJson(report.refused)}});
  }

  bool verbose_ = false;
};

}  // namespace

std::unique_ptr<Command> NewUndoCommand() {
  return std::make_unique<UndoCommand>();
}

}  // namespace loadout::cli
