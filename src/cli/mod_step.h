// What the commands that work on the mod in the game folder share (restore, undo, status): the
// mod's name, a game folder that is not there, and how a step's outcome ends the command.
#pragma once

#include <string>

#include "cli/command.h"
#include "library/game_layout.h"
#include "library/game_line.h"
#include "library/mod_name.h"
#include "platform/text.h"

namespace loadout::cli {

// A command that works on the mod in a game folder: --game and --json.
class ModCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override {
    AddGameOption(app, game_);
    AddJsonFlag(app, json_);
  }
  std::string Settle() override {
    MakeAbsolute(game_);
    return {};
  }

 protected:
  std::string game_;
  bool json_ = false;
};

// --verbose, for what restore and undo did with each file.
void AddStepVerboseFlag(CLI::App& app, bool& verbose);

// The mod name the library's mod.ini gives.
CheckedModName ModNameOf(const Context& context);

// A game folder that is not there has no record to tell of: says so, rather than "none".
bool GameFolderMissing(const Context& context, const std::string& game);

// Prints what a restore or an undo did (`json` or `lines`, which name the mod's folder, or its
// archive on the open line) and gives its exit code; `command` is run again to finish.
template <typename Report, typename Json, typename Lines>
int StepOutcome(const Context& context, const CheckedModName& modName, GameLine line,
                const Report& report, const char* command, bool asJson, bool verbose,
                const Json& json, const Lines& lines) {
  if (asJson) {
    json(context.out, modName, report);
  } else {
    lines(context.out, platform::ShownPath(ModPlacePath(modName.Text(), line)), report, verbose);
  }
  if (!report.refusal.empty()) {
    context.err << "loadout-cli: " << report.refusal << "\n";
    return modName.Usable() ? kExitFailed : kExitUsage;
  }
  if (!report.failures.empty()) {
    context.err << "loadout-cli: " << report.failures.size() << " steps failed; run " << command
                << " again to finish\n";
    return kExitFailed;
  }
  if (!report.Succeeded()) {
    context.err << "loadout-cli: the step named paths no step writes: nothing was done for them, "
                   "and "
                << command << " again would do no more\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace loadout::cli
