#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/command.h"
#include "cli/options.h"
#include "library/clean_option.h"
#include "library/install_layout.h"
#include "library/variants.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

constexpr char kUsage[] =
    "Usage: loadout-cli [--library DIR] COMMAND [OPTIONS]\n"
    "Commands: list, show, save, apply, check, restore, undo, status, new-variant, import. "
    "See "
    "loadout-cli "
    "--help.\n";

// The first word that is neither an option nor the library's folder: the command asked for.
std::string CommandWord(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--library") {
      ++i;
      continue;
    }
    if (!args[i].empty() && args[i][0] != '-') return args[i];
  }
  return {};
}

std::vector<std::string> CommandNames(const std::vector<Command>& commands) {
  std::vector<std::string> names;
  for (const Command& command : commands) names.push_back(command.app->get_name());
  return names;
}

// CLI11 would only say that a command is required; name the word it did not know.
std::string UnknownCommand(const std::string& word, const std::vector<std::string>& names) {
  if (word.empty() || std::find(names.begin(), names.end(), word) != names.end()) return {};
  return "unknown command \"" + platform::Abridged(word) + "\"; did you mean \"" +
         ClosestVariantNames(names, word, 1).front() + "\"?";
}

// CLI11 would say only that the argument was not expected; name the closest option the command
// takes.
std::string UnknownOption(const std::vector<std::string>& args, const CLI::App& app,
                          const CLI::App& command) {
  std::vector<std::string> known;
  for (const CLI::App* level : {&app, &command}) {
    for (const CLI::Option* option : level->get_options()) {
      for (const std::string& name : option->get_lnames()) known.push_back("--" + name);
    }
  }
  for (const std::string& arg : args) {
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) continue;
    const std::string name = arg.substr(0, arg.find('='));
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    return "unknown option \"" + platform::Abridged(name) + "\"; did you mean \"" +
           ClosestVariantNames(known, name, 1).front() + "\"?";
  }
  return {};
}

// What no option's parser can say: flags that exclude each other.
std::string Contradiction(const Options& options) {
  if (options.modifiedWeapons && options.noModifiedWeapons) {
    return "--modified-weapons and --no-modified-weapons exclude each other";
  }
  if (options.clean && options.noClean) return "--clean and --no-clean exclude each other";
  if (options.all && (!options.sets.empty() || !options.selectionFile.empty() ||
                      options.modifiedWeapons || options.noModifiedWeapons || options.longForm)) {
    return "--all checks the whole library; it takes no selection, --set or weapon flags";
  }
  return {};
}

// Paths mean what they meant in the shell that typed them, whatever folder Apply works in.
void MakePathsAbsolute(Options& options, const std::string& executablePath) {
  options.library = options.library.empty() ? LibraryRootFromExecutable(executablePath)
                                            : platform::AbsolutePath(options.library);
  for (std::string* path : {&options.game, &options.selectionFile, &options.saveFile}) {
    if (!path->empty()) *path = platform::AbsolutePath(*path);
  }
}

}  // namespace

std::unique_ptr<platform::Files> Context::GameFiles() const {
  return makeFiles ? makeFiles(options.game) : std::make_unique<platform::Files>(options.game);
}

void AddGameOption(CLI::App& command, Options& options) {
  command
      .add_option("--game", options.game,
                  "The game folder, which holds \"mods\"; default: the current folder")
      ->type_name("DIR");
}

void AddLongFlag(CLI::App& command, Options& options) {
  command.add_flag("--long", options.longForm, "Taken for likeness with list: the weapon is named");
}

void AddKeepOption(CLI::App& command, Options& options) {
  command
      .add_option("--keep", options.keep,
                  "Keep the last N steps in each mod's history (10 until set; 0 keeps none); "
                  "remembered for the game folder")
      ->type_name("N")
      ->check(CLI::Range(0, kMaxHistorySteps));
}

int UsageFailure(std::ostream& err, const std::string& message, const std::string& command) {
  err << "loadout-cli: " << message << "\n";
  if (command.empty()) {
    err << kUsage;
  } else {
    err << "Usage: loadout-cli [--library DIR] " << command << " [OPTIONS]. See loadout-cli "
        << command << " --help.\n";
  }
  return kExitUsage;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& executablePath, const FilesFactory& makeFiles) {
  Options options;
  CLI::App app("Builds a game mod from a library of weapon and team variants.", "loadout-cli");
  app.set_help_flag();
  app.set_help_all_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", "loadout-cli " LOADOUT_VERSION);
  app.require_subcommand(1);
  app.add_option("--library", options.library,
                 "The variant library; default: \"loadout\" beside this program")
      ->type_name("DIR");
  std::vector<Command> commands;
  for (const auto add :
       {AddSelectionCommands, AddApplyCommands, AddModCommands, AddLibraryCommands}) {
    for (Command& command : add(app, options)) commands.push_back(std::move(command));
  }
  for (const Command& command : commands) command.app->fallthrough();

  const std::vector<std::string> names = CommandNames(commands);
  const std::string word = CommandWord(args);
  if (const std::string unknown = UnknownCommand(word, names); !unknown.empty()) {
    return UsageFailure(err, unknown);
  }
  // An error in a known command's options is answered with that command's usage.
  const std::string& asked = word;
  for (const Command& command : commands) {
    if (command.app->get_name() != word) continue;
    if (const std::string unknown = UnknownOption(args, app, *command.app); !unknown.empty()) {
      return UsageFailure(err, unknown, asked);
    }
  }
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    return UsageFailure(err, error.what(), asked);
  }
  if (const std::string contradiction = Contradiction(options); !contradiction.empty()) {
    return UsageFailure(err, contradiction, asked);
  }
  const bool libraryGiven = !options.library.empty();
  MakePathsAbsolute(options, executablePath);
  {
    platform::Files files;
    if (const std::string missing =
            LibraryRefusal(files, options.library, libraryGiven ? "--library" : "");
        !missing.empty()) {
      err << "loadout-cli: " << missing << "\n";
      return kExitUsage;
    }
  }
  const Context context{options, out, err, makeFiles};
  for (const Command& command : commands) {
    if (command.app->parsed()) return command.run(context);
  }
  return kExitUsage;
}

}  // namespace loadout::cli
