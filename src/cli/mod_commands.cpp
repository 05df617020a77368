// restore and status: the mod as loadout's record knows it.
#include "assembly/restore.h"
#include "cli/command.h"
#include "cli/report_lines.h"
#include "cli/report_output.h"
#include "library/clean_option.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

// Reads the name from the library. The result may be unusable, so a caller either checks Usable()
// before Text() or hands the whole CheckedModName on, as Restore and Undo do.
CheckedModName ModNameOf(const Options& options) {
  platform::Files files;
  return ReadModDescription(files, options.library).ModName;
}

// A game folder that is not there has no record to tell of: say so rather than "none".
bool GameFolderMissing(const Context& context) {
  // An empty game option does not count as missing; only a folder that was named and is not there
  // stops the command.
  if (context.options.game.empty()) return false;
  platform::Files files;
  if (files.IsFolder(context.options.game)) return false;
  context.err << "loadout-cli: the game folder \"" << context.options.game << "\" does not exist\n";
  return true;
}

// Prints what a restore or an undo did and gives its exit code; `command` is run again to finish.
template <typename Report, typename Json, typename Lines>
int Outcome(const Context& context, const CheckedModName& modName, const Report& report,
            const char* command, const Json& json, const Lines& lines) {
  // The report is printed first, whatever its outcome, so the steps that were done can be shown
  // even when others failed.
  if (context.options.json) {
    json(context.out, modName, report);
  } else {
    lines(context.out, platform::ShownPath(ModOutputDir(modName.Text())), report,
          context.options.verbose);
  }
  if (!report.refusal.empty()) {
    context.err << "loadout-cli: " << report.refusal << "\n";
    // A refusal has two codes: 2 when the library's mod name is itself unusable, and 1 when the
    // name is fine and something else stood in the way.
    return modName.Usable() ? kExitFailed : kExitUsage;
  }
  if (!report.Succeeded()) {
    context.err << "loadout-cli: " << report.failures.size() << " steps failed; run " << command
                << " again to finish\n";
    return kExitFailed;
  }
  return kExitOk;
}

// Puts the mod back as it was before loadout's first Apply; asks nothing, prints what it did.
int Restore(const Context& context) {
  // Comes before the mod name is read and the file services are made, so a mistyped folder gives a
  // usage error and no restore is tried.
  if (GameFolderMissing(context)) return kExitUsage;
  const CheckedModName modName = ModNameOf(context.options);
  const std::unique_ptr<platform::Files> files = context.GameFiles();
  // A negative keep means no number to use, so the game folder's own historySteps counts. Zero is
  // a number: "--keep 0" passes 0 on to RestoreMod.
  const int keep =
      context.options.keep >= 0 ? context.options.keep : ReadGameOptions(*files).historySteps;
  const RestoreReport report = RestoreMod(*files, context.options.library, modName, keep);
  return Outcome(context, modName, report, "restore", PrintRestoreJson, PrintRestore);
}

// Takes back the mod's last Apply, clean Apply or restore.
int Undo(const Context& context) {
  if (GameFolderMissing(context)) return kExitUsage;
  const CheckedModName modName = ModNameOf(context.options);
  // The temporary from GameFiles lives to the end of this statement, thus through the whole of
  // UndoLastStep.
  const UndoReport report = UndoLastStep(*context.GameFiles(), context.options.library, modName);
  return Outcome(context, modName, report, "undo", PrintUndoJson, PrintUndo);
}

// Per slot the variant applied last, then the files that earlier variants left in the mod.
int Status(const Context& context) {
  if (GameFolderMissing(context)) return kExitUsage;
  const CheckedModName modName = ModNameOf(context.options);
  // Status does not go through Outcome, so it makes the name check itself, before Text() is handed
  // to ReadModStatus.
  if (!modName.Usable()) {
    context.err << "loadout-cli: " << modName.Refusal() << "\n";
    return kExitUsage;
  }
  platform::Files files(context.options.game);
  const ModStatus status = ReadModStatus(files, modName.Text());
  if (context.options.json) {
    PrintStatusJson(context.out, modName.Text(), status);
  } else {
    PrintStatus(context.out, status);
  }
  return kExitOk;
}

}  // namespace

// Sets up three subcommands over one shared Options and pairs each with its handler. The parser
// writes into options by reference, so that object must outlive the parse.
std::vector<Command> AddModCommands(CLI::App& app, Options& options) {
  CLI::App* restore = app.add_subcommand(
      "restore",
      "Put the mod folder back as it was before loadout first applied it: remove the files "
      "Apply wrote, put back the mod's own that they replaced, keep files changed by hand. "
      "Asks nothing; prints what it did. Exit 0 when done, 1 when a step failed (run it again "
      "to finish), 2 when the library is missing or the mod name is refused");
  CLI::App* status = app.add_subcommand(
      "status",
      "What loadout's record says of the mod: SLOT<tab>WEAPON<tab>VARIANT applied last, "
      "modified-weapons<tab>on|off, then left<tab>PATH<tab>SOURCE<tab>unchanged|changed for "
      "each file an earlier variant left; record<tab>none without a record. Then "
      "step<tab>N<tab>WHAT<tab>FILES<tab>BYTES for each step the history keeps, oldest first");
  CLI::App* undo = app.add_subcommand(
      "undo",
      "Take back the last Apply, clean Apply or restore of the mod: remove the files it wrote, "
      "put back the files it replaced or removed, keep files changed since. Run again to go "
      "further back (as many steps as the history keeps). Exit 0 when done or nothing is left "
      "to undo, 1 when a step failed (run it again to finish), 2 as for restore");
  for (CLI::App* command : {restore, status, undo}) {
    AddGameOption(*command, options);
    command->add_flag("--json", options.json, "Print it as one JSON document");
  }
  // The verbose setting is read in Outcome, which Status does not use, so status does not offer
  // the flag.
  for (CLI::App* command : {restore, undo}) {
    command->add_flag("--verbose", options.verbose,
                      "Also print a line per file removed or put back (files kept, failures and "
                      "the JSON document always name each)");
  }
  // Of the three handlers Restore alone reads options.keep; Undo passes no number of steps to
  // UndoLastStep.
  AddKeepOption(*restore, options);
  AddLongFlag(*status, options);
  return {{restore, Restore}, {status, Status}, {undo, Undo}};
}

}  // namespace loadout::cli
