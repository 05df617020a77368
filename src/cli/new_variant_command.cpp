// new-variant: a variant folder to fill in, for mod makers.
#include "apply/weapon_stats_reader.h"
#include "check/variant_skeleton.h"
#include "cli/command.h"
#include "cli/mod_step.h"
#include "library/game_layout.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

// Turns the slot text into a number, reads that weapon's present statistics from the game folder,
// and hands both to MakeVariantSkeleton, whose report decides the messages and the exit code.
// AddOptions binds the parser to the fields, so Settle and Run see the user's values only after
// parsing.
class NewVariantCommand : public Command {
 public:
  const char* Name() const override { return "new-variant"; }
  const char* Description() const override {
    return "Make a variant folder to fill in: the slot's folders, FILES.txt naming every file the "
           "slot reads and what it is, and for a weapon name.txt and stats.ini with the values "
           "the mod's weapon statistics file holds now (empty lines, the game's defaults, where "
           "it has none)";
  }
  void AddOptions(CLI::App& app) override {
    app.add_option("SLOT", slotGiven_,
                   "The slot: 1 to 16, or its library folder (1 to 9, 0, socom, knife, chain, law, "
                   "gostek)")
        ->required();
    app.add_option("NAME", name_, "The new variant's folder name")->required();
    AddGameOption(app, game_);
  }
  std::string Settle() override {
    MakeAbsolute(game_);
    return {};
  }

  int Run(const Context& context) override {
    slot_ = SlotNamed(slotGiven_);
    // Slots count from 1, so 0 is free to mean that the text named none.
    if (slot_ == 0) {
      return UsageFailure(context.err,
                          "SLOT must be 1 to 16 or a slot's folder (1 to 9, 0, socom, knife, "
                          "chain, law, gostek), not \"" +
                              platform::Abridged(slotGiven_) + "\"",
                          Name());
    }
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
    platform::Files& files = *filesMade;
    // CurrentStats is evaluated before the skeleton is made and opens its own file access for the
    // game folder; the one passed here comes from FilesIn without a folder.
    const SkeletonReport report =
        MakeVariantSkeleton(files, context.library, slot_, name_, CurrentStats(context));
    if (!report.refusal.empty()) {
      context.err << "loadout-cli: " << report.refusal << "; nothing was made\n";
      return kExitUsage;
    }
    // Failed writes are listed one by one but do not set the exit code; Made() below decides that.
    for (const WriteFailure& failure : report.failures) {
      context.err << "loadout-cli: cannot write " << platform::ShownPath(failure.path) << ": "
                  << failure.reason << "\n";
    }
    if (!report.Made()) {
      context.err << "loadout-cli: nothing was made\n";
      return kExitFailed;
    }
    context.out << "Made " << platform::ShownPath(report.folder) << " for "
                << VariantSlotWords(slot_) << ": FILES.txt there lists the files to put in it\n";
    return kExitOk;
  }

 private:
  // The values the mod's weapon statistics file holds now for the slot's weapon; none where the
  // mod has none, which leaves the game's defaults.
  std::vector<std::string> CurrentStats(const Context& context) const {
    const CheckedModName modName = ModNameOf(context);
    // Stays empty when the mod name is unusable, so StatsOfWeapon is still called, with no text to
    // read.
    std::string text;
    if (modName.Usable()) {
      const std::unique_ptr<platform::Files> game = context.FilesIn(game_);
      game->ReadBytes(ModFilePath(modName.Text(), std::string(kWeaponStatsTail)), text,
                      1024 * 1024);
    }
    return StatsOfWeapon(text, slot_);
  }

  // A slot number, else the first slot whose folder has that name; 0 for neither.
  static int SlotNamed(const std::string& given) {
    // Compares text, not values: "7" is slot 7, but "07" matches nothing here. "0" is no slot
    // number either, so it falls through to the folder names.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (given == std::to_string(slot)) return slot;
    }
    // Reached only when no number matched, so a digit that is both a slot number and a folder name
    // means the number. "SOCOM" finds the folder socom, as case is ignored.
    for (const WeaponSlot& slot : SlotTable) {
      if (platform::EqualIgnoringAsciiCase(given, slot.folder)) return slot.number;
    }
    return 0;
  }

  std::string slotGiven_;
  int slot_ = 0;
  std::string name_;
  std::string game_;
};

}  // namespace

std::unique_ptr<Command> NewNewVariantCommand() {
  return std::make_unique<NewVariantCommand>();
}

}  // namespace loadout::cli
