/*
 * Builds the command list by calling one factory per command, and finds the commands that take an
 * option by letting each register its options on a parser that is then thrown away.
 */
#include "cli/registry.h"

namespace loadout::cli {

// Each defined in its command's own file.
std::unique_ptr<Command> NewListCommand();
std::unique_ptr<Command> NewShowCommand();
std::unique_ptr<Command> NewSaveCommand();
std::unique_ptr<Command> NewApplyCommand();
std::unique_ptr<Command> NewCheckCommand();
std::unique_ptr<Command> NewRestoreCommand();
std::unique_ptr<Command> NewUndoCommand();
std::unique_ptr<Command> NewStatusCommand();
std::unique_ptr<Command> NewNewVariantCommand();
std::unique_ptr<Command> NewImportCommand();
std::unique_ptr<Command> NewExportPackCommand();
std::unique_ptr<Command> NewImportPackCommand();

std::vector<std::unique_ptr<Command>> MakeCommands() {
  std::vector<std::unique_ptr<Command>> commands;
  // The order here is the order of the result. A new command needs a declaration above and an
  // entry here, with the same signature as the others, or the braced list has no single type.
  for (const auto make :
       {NewListCommand, NewShowCommand, NewSaveCommand, NewApplyCommand, NewCheckCommand,
        NewRestoreCommand, NewUndoCommand, NewStatusCommand, NewNewVariantCommand, NewImportCommand,
        NewExportPackCommand, NewImportPackCommand}) {
    commands.push_back(make());
  }
  return commands;
}

std::vector<std::string> CommandsTaking(const std::string& option) {
  std::vector<std::string> names;
  for (const auto& command : MakeCommands()) {
    // One parser per command: on a shared one, options of earlier commands would be found for
    // later ones.
    CLI::App app;
    command->AddOptions(app);
    if (app.get_option_no_throw(option) != nullptr) names.emplace_back(command->Name());
  }
  return names;
}

}  // namespace loadout::cli
