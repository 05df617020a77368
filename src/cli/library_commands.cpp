// new-variant: a variant folder to fill in, for mod makers.
#include "assembly/import.h"
#include "assembly/variant_skeleton.h"
#include "cli/command.h"
#include "cli/report_output.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

// The values the mod's weapon statistics file holds now for the slot's weapon; none where the mod
// has none, which leaves the game's defaults.
std::vector<std::string> CurrentStats(const Context& context, int slot) {
  // Two file services are in play: this one reads the library's mod description, and the one from
  // GameFiles reads the mod's statistics file.
  platform::Files library;
  const CheckedModName modName = ReadModDescription(library, context.options.library).ModName;
  std::string text;
  // Without a usable mod name there is no path to build, so text stays empty and StatsOfWeapon is
  // given nothing to search.
  if (modName.Usable()) {
    const std::unique_ptr<platform::Files> game = context.GameFiles();
    // The last argument bounds the read at 1024 * 1024 = 1,048,576 bytes.
    game->ReadBytes(ModFilePath(modName.Text(), std::string(kWeaponStatsTail)), text, 1024 * 1024);
  }
  return StatsOfWeapon(text, slot);
}

// Makes the skeleton and turns its report into an exit code: 2 for a bad slot or a refusal, 1 when
// nothing was made, else 0.
int NewVariant(const Context& context) {
  const Options& options = context.options;
  const int slot = options.newVariantSlot;
  // Both ends are allowed: 1 and 16 pass, while 0 and 17 are usage errors, told before any file is
  // read.
  if (slot < 1 || slot > kSlotCount) {
    return UsageFailure(context.err, "SLOT must be 1 to 16", "new-variant");
  }
  platform::Files files;
  const SkeletonReport report = MakeVariantSkeleton(
      files, options.library, slot, options.newVariantName, CurrentStats(context, slot));
  if (!report.refusal.empty()) {
    context.err << "loadout-cli: " << report.refusal << "; nothing was made\n";
    return kExitUsage;
  }
  // Failures are named but do not set the exit code themselves; Made() below decides it, so a
  // folder that counts as made despite a failed write still ends with kExitOk.
  for (const WriteFailure& failure : report.failures) {
    context.err << "loadout-cli: cannot write " << platform::ShownPath(failure.path) << ": "
                << failure.reason << "\n";
  }
  if (!report.Made()) {
    context.err << "loadout-cli: nothing was made\n";
    return kExitFailed;
  }
  context.out << "Made " << platform::ShownPath(report.folder) << " for " << SlotWords(slot)
              << ": FILES.txt there lists the files to put in it\n";
  return kExitOk;
}

// Takes a mod folder into the library as a variant per slot.
int Import(const Context& context) {
  const Options& options = context.options;
  ImportRequest request;
  request.libraryRoot = options.library;
  request.variant = options.newVariantName;
  request.dryRun = options.dryRun;
  request.replace = options.replace;
  for (const int slot : options.importSlots) {
    if (slot < 1 || slot > kSlotCount) {
      return UsageFailure(context.err, "--slots takes slots from 1 to 16", "import");
    }
    request.slotsAsked[slot] = true;
  }
  platform::Files files(options.importFolder);
  const ImportReport report = ImportMod(files, request);
  // The report is printed before the exit code is settled: a refused import still yields its JSON
  // document, while the text form tells of it on err alone.
  if (options.json) {
    PrintImportJson(context.out, request.variant, request.dryRun, report);
  } else if (!report.Refused()) {
    context.out << ImportReportText(report, request.variant, request.dryRun, SIZE_MAX) << "\n";
  }
  if (report.Refused()) {
    context.err << "loadout-cli: " << report.refusal << "; nothing was taken\n";
    return kExitUsage;
  }
  if (!report.Succeeded()) {
    context.err << "loadout-cli: " << report.failures.size() << " of the writes failed\n";
    return kExitFailed;
  }
  // Looks for a slot left unmade because its name was taken, known by the mention of "--replace"
  // in its message. The first one found is reported and ends the run with 2; variants made for
  // other slots are not undone here.
  for (const auto [slot, result] : report.bySlot) {
    if (!result.made && !result.notMade.empty() && !result.replaced &&
        result.notMade.find("--replace") != std::string::npos) {
      context.err << "loadout-cli: " << SlotWords(slot) << ": " << result.notMade << "\n";
      return kExitUsage;
    }
  }
  return kExitOk;
}

}  // namespace

// Declares the two subcommands and pairs each with its handler. CLI11 writes the parsed values
// through references into options, so that object must outlive the parse. NewVariant and Import
// both take their name from newVariantName.
std::vector<Command> AddLibraryCommands(CLI::App& app, Options& options) {
  CLI::App* newVariant = app.add_subcommand(
      "new-variant",
      "Make a variant folder to fill in: the slot's folders, FILES.txt naming every file the slot "
      "reads and what it is, and for a weapon name.txt and stats.ini with the values the mod's "
      "weapon statistics file holds now (empty lines, the game's defaults, where it has none)");
  newVariant->add_option("SLOT", options.newVariantSlot, "The slot, 1 to 16")->required();
  newVariant->add_option("NAME", options.newVariantName, "The new variant's folder name")
      ->required();
  // Needed because CurrentStats reads the mod's statistics through the game folder's file
  // services; import below gets no such option.
  AddGameOption(*newVariant, options);

  // MODFOLDER is made absolute by its transform while it is parsed, so Import receives a path that
  // no longer depends on the current folder.
  CLI::App* import = app.add_subcommand(
      "import",
      "Take a mod folder into the library: for each slot whose files the mod holds, a variant "
      "NAME with those files, and for a weapon its statistics and name from the mod's lists. "
      "Each variant is built aside and moved into place whole; a name taken is refused unless "
      "--replace. Prints per slot what was taken and what the mod lacks, and the mod's files no "
      "slot reads. Exit 0 when done, 1 when a write failed, 2 for a refused name, a name taken, "
      "a mod folder that is not there, or a usage error");
  import->add_option("MODFOLDER", options.importFolder, "The mod folder to take in")
      ->required()
      ->transform([](std::string path) { return platform::AbsolutePath(path);
});
import->add_option("--variant", options.newVariantName, "The new variants' folder name")
    ->required()
    ->type_name("NAME");
import
    ->add_option("--slots", options.importSlots,
                 "Only these slots (default: every slot the "
                 "mod has files for)")
    ->delimiter(',')
    ->type_name("LIST");
import->add_flag("--dry-run", options.dryRun, "Write nothing; print what would be taken");
import->add_flag("--replace", options.replace, "Replace a variant of that name, whole");
import->add_flag("--json", options.json, "Print the report as one JSON document");
return {{newVariant, NewVariant}, {import, Import}};
}  // namespace loadout::cli

}  // namespace loadout::cli
