// One command of loadout-cli: its options, declared beside its code, and its handler. Each command
// lives in a file of its own (list_command.cpp, apply_command.cpp …); the registry lists them.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "library/game_line.h"

namespace loadout::cli {

// What a handler works with once the command line is parsed: the library, where it prints, and
// the file services of a folder (the injected ones in tests).
struct Context {
  std::string library;  // absolute
  std::ostream& out;
  std::ostream& err;
  const FilesFactory& makeFiles;

  // The file services with `folder` as their working folder (empty: the current folder), such as
  // a game folder, Apply's working folder.
  std::unique_ptr<platform::Files> FilesIn(const std::string& folder = {}) const;
};

class Command {
 public:
  virtual ~Command() = default;

  virtual const char* Name() const = 0;
  // What the command does, its output and its exit codes, as --help shows it.
  virtual const char* Description() const = 0;
  // Adds the command's own options to `app`, bound to the command's own fields.
  virtual void AddOptions(CLI::App& app) = 0;
  // Once parsed: what no option's parser can say (flags that exclude each other); empty when the
  // options agree. Paths given are made absolute here, as the shell that typed them meant them.
  virtual std::string Settle() { return {}; }
  virtual int Run(const Context& context) = 0;
};

// The options several commands share, each bound to a field of the command that takes it.
void AddGameOption(CLI::App& app, std::string& game);
void AddJsonFlag(CLI::App& app, bool& json, const char* what = "Print it as one JSON document");
// --long where the weapon always has its column: taken, so that it works with every command that
// lists slots.
void AddLongFlag(CLI::App& app, bool& longForm);
// --keep N: how many steps of the mod's history to keep, this one's included.
void AddKeepOption(CLI::App& app, int& keep);

// --line classic|open: the game line to serve, where the game folder's own is not the one meant.
void AddLineOption(CLI::App& app, std::string& line);
// The line named by --line, or the one the game folder holds.
GameLine LineOf(platform::Files& gameFiles, const std::string& line);

// `path` made absolute, as the shell that typed it meant it; empty stays empty.
void MakeAbsolute(std::string& path);

// Prints "loadout-cli: <message>" and the usage of `command`, or the tool's when it is empty;
// returns kExitUsage.
int UsageFailure(std::ostream& err, const std::string& message, const std::string& command = {});

}  // namespace loadout::cli
