// new-variant: a variant folder to fill in, for mod makers.
#include "assembly/variant_skeleton.h"
#include "cli/command.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

// The values the mod's weapon statistics file holds now for the slot's weapon; none where the mod
// has none, which leaves the game's defaults.
std::vector<std::string> CurrentStats(const Context& context, int slot) {
  platform::Files library;
  const CheckedModName modName = ReadModDescription(library, context.options.library).ModName;
  std::string text;
  if (modName.Usable()) {
    const std::unique_ptr<platform::Files> game = context.GameFiles();
    game->ReadBytes(ModFilePath(modName.Text(), std::string(kWeaponStatsTail)), text, 1024 * 1024);
  }
  return StatsOfWeapon(text, slot);
}

int NewVariant(const Context& context) {
  const Options& options = context.options;
  const int slot = options.newVariantSlot;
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

}  // namespace

std::vector<Command> AddLibraryCommands(CLI::App& app, Options& options) {
  CLI::App* newVariant = app.add_subcommand(
      "new-variant",
      "Make a variant folder to fill in: the slot's folders, FILES.txt naming every file the slot "
      "reads and what it is, and for a weapon name.txt and stats.ini with the values the mod's "
      "weapon statistics file holds now (empty lines, the game's defaults, where it has none)");
  newVariant->add_option("SLOT", options.newVariantSlot, "The slot, 1 to 16")->required();
  newVariant->add_option("NAME", options.newVariantName, "The new variant's folder name")
      ->required();
  AddGameOption(*newVariant, options);
  return {{newVariant, NewVariant}};
}

}  // namespace loadout::cli
