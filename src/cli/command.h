// What each family of commands gives the dispatcher: its subcommands, each with the handler that
// runs it once the command line has been parsed and checked.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/options.h"

namespace loadout::cli {

// What a handler works with: the options, made absolute, and where it prints.
struct Context {
  const Options& options;
  std::ostream& out;
  std::ostream& err;
  const FilesFactory& makeFiles;

  // The file services of the game folder: the injected ones in tests.
  std::unique_ptr<platform::Files> GameFiles() const;
};

struct Command {
  CLI::App* app;
  std::function<int(const Context&)> run;
};

// Each family adds its subcommands to `app`, their options bound to `options`.
std::vector<Command> AddSelectionCommands(CLI::App& app, Options& options);  // list, show, save
std::vector<Command> AddApplyCommands(CLI::App& app, Options& options);      // apply, check
std::vector<Command> AddModCommands(CLI::App& app, Options& options);        // restore, status
std::vector<Command> AddLibraryCommands(CLI::App& app, Options& options);    // new-variant, import

// The option every command that reads or writes the game folder takes.
void AddGameOption(CLI::App& command, Options& options);

// --keep N: how many steps of the mod's history to keep, this one's included.
void AddKeepOption(CLI::App& command, Options& options);

// --long where the weapon always has its column: taken, so that it works with every command that
// lists slots.
void AddLongFlag(CLI::App& command, Options& options);

// Prints "loadout-cli: <message>" and the usage of `command`, or the tool's when it is empty;
// returns kExitUsage.
int UsageFailure(std::ostream& err, const std::string& message, const std::string& command = {});

}  // namespace loadout::cli
