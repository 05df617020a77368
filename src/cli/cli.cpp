/*
 * Turns the program's arguments into one command that runs, and its outcome into an exit code. Run
 * makes the commands, lets each add its options to a CLI11 subcommand, and looks through the raw
 * words for a mistyped command or option before CLI11 parses them, so that it can suggest the
 * closest name. Parsing fills the commands' own fields; after that the chosen command settles its
 * options, the library folder is checked, and the command gets a Context with the library, the
 * streams and the file factory. The small Add helpers keep options shared by several commands
 * alike in name and wording.
 */
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/command.h"
#include "cli/registry.h"
#include "history/game_options.h"
#include "library/install_layout.h"
#include "library/variants.h"
#include "platform/os_files.h"
#include "platform/process.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using Commands = std::vector<std::unique_ptr<Command>>;

// Builds a list of commands just for their names, so it can be called where none is at hand, as in
// UsageFailure.
std::string Usage() {
  std::string names;
  for (const auto& command : MakeCommands()) {
    names += (names.empty() ? "" : ", ") + std::string(command->Name());
  }
  return "Usage: loadout-cli [--library DIR] COMMAND [OPTIONS]\nCommands: " + names +
         ". See loadout-cli --help.\n";
}

// The first word that is neither an option nor the library's folder: the command asked for.
std::string CommandWord(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The folder after --library must not pass for the command. "--library=DIR" is one word that
    // begins with a dash, so the test below passes over it.
    if (args[i] == "--library") {
      ++i;
      continue;
    }
    if (!args[i].empty() && args[i][0] != '-') return args[i];
  }
  return {};
}

bool AsksForHelpOrVersion(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help" || arg == "--version") return true;
  }
  return false;
}

// The pointer belongs to `commands` and is valid only as long as that list; null means no such
// command.
Command* Find(const Commands& commands, const std::string& name) {
  for (const auto& command : commands) {
    if (command->Name() == name) return command.get();
  }
  return nullptr;
}

// CLI11 would only say that a command is required; name the word it did not know.
std::string UnknownCommand(const std::string& word, const Commands& commands) {
  // An empty word is no unknown command; Run answers that case itself.
  if (word.empty() || Find(commands, word) != nullptr) return {};
  std::vector<std::string> names;
  for (const auto& command : commands) names.emplace_back(command->Name());
  return "unknown command \"" + platform::Abridged(word) + "\"; did you mean \"" +
         ClosestVariantNames(names, word, 1).front() + "\"?";
}

// CLI11 would say only that the argument was not expected; name the closest option the command
// takes.
std::string UnknownOption(const std::vector<std::string>& args, const CLI::App& app,
                          const CLI::App& command) {
  std::vector<std::string> known;
  // Options of the program are known too, because they may also stand after the command.
  for (const CLI::App* level : {&app, &command}) {
    for (const CLI::Option* option : level->get_options()) {
      for (const std::string& name : option->get_lnames()) known.push_back("--" + name);
    }
  }
  for (const std::string& arg : args) {
    // Short options, values and a bare "--" are left to CLI11.
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) continue;
    // Cuts a value off: "--keep=5" is looked up as "--keep".
    const std::string name = arg.substr(0, arg.find('='));
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    return "unknown option \"" + platform::Abridged(name) + "\"; did you mean \"" +
           ClosestVariantNames(known, name, 1).front() + "\"?";
  }
  return {};
}

}  // namespace

std::unique_ptr<platform::Files> Context::FilesIn(const std::string& folder) const {
  return makeFiles(folder);
}

void AddGameOption(CLI::App& app, std::string& game) {
  app.add_option("--game", game,
                 "The game folder, which holds \"mods\"; default: the current folder")
      ->type_name("DIR");
}

void AddJsonFlag(CLI::App& app, bool& json, const char* what) {
  app.add_flag("--json", json, what);
}

void AddLongFlag(CLI::App& app, bool& longForm) {
  app.add_flag("--long", longForm, "Taken for likeness with list: the weapon is named");
}

void AddKeepOption(CLI::App& app, int& keep) {
  app.add_option("--keep", keep,
                 "Keep the last N steps in each mod's history (10 until set; 0 keeps none); "
                 "remembered for the game folder")
      ->type_name("N")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            int steps = -1;
            // At most four digits are let through, so stoi can neither throw nor overflow. An
            // empty value, "-1" or "12345" leaves `steps` at -1 and gets the message below.
            const bool number = !value.empty() && value.size() <= 4 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            if (number) steps = std::stoi(value);
            if (steps >= 0 && steps <= kMaxHistorySteps) return {};
            return "takes a number of steps from 0 to " + std::to_string(kMaxHistorySteps) +
                   ", not \"" + platform::Abridged(value) + "\"";
          },
          "0 to 1000"));
}

void AddLineOption(CLI::App& app, std::string& line) {
  app.add_option(
         "--line", line,
         "The game line to build for: classic (the mod folder) or open (the open-source "
         "line's archive mods/NAME.smod); when not given, the line the window serves in the game "
         "folder, which is the one the folder holds until it is chosen there")
      ->type_name("classic|open")
      ->check(CLI::IsMember({std::string(GameLineName(GameLine::kClassic)),
                             std::string(GameLineName(GameLine::kOpen))}));
}

GameLine LineOf(platform::Files& gameFiles, const std::string& line) {
  // --line accepts just the two names, so text that parses to no line means the option was left
  // out, and the game folder decides.
  const std::optional<GameLine> chosen = ParseGameLine(line);
  return chosen ? *chosen : ServedLine(gameFiles);
}

void MakeAbsolute(std::string& path) {
  // An empty path stays empty, so it can go on meaning that the option was not given.
  if (!path.empty()) path = platform::AbsolutePath(path);
}

// Returns the exit code as well, so a caller can report and leave in one statement. An empty
// `command` gives the usage of the whole program.
int UsageFailure(std::ostream& err, const std::string& message, const std::string& command) {
  err << "loadout-cli: " << message << "\n";
  if (command.empty()) {
    err << Usage();
  } else {
    err << "Usage: loadout-cli [--library DIR] " << command << " [OPTIONS]. See loadout-cli "
        << command << " --help.\n";
  }
  return kExitUsage;
}

namespace {

// The program's options and its commands, each with its own.
void DescribeApp(CLI::App& app, std::string& library, const Commands& commands) {
  // Takes away CLI11's own help flag first, since the next line gives the same names to the flag
  // that prints the help of all commands. Both come before the subcommands, which inherit them
  // when they are added.
  app.set_help_flag();
  app.set_help_all_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", "loadout-cli " LOADOUT_VERSION);
  app.require_subcommand(1);
  // The words the usage lines use.
  app.get_formatter()->label("SUBCOMMAND", "COMMAND");
  app.get_formatter()->label("SUBCOMMANDS", "COMMANDS");
  app.add_option("--library", library,
                 "The variant library; default: \"loadout\" beside this program")
      ->type_name("DIR");
  for (const auto& command : commands) {
    CLI::App* sub = app.add_subcommand(command->Name(), command->Description());
    sub->group("Commands");
    command->AddOptions(*sub);
    // Lets a subcommand hand options it does not know up to the program, so "apply --library DIR"
    // works as "--library DIR apply" does.
    sub->fallthrough();
  }
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& executablePath, const FilesFactory& makeFiles) {
  std::string library;
  CLI::App app("Builds a game mod from a library of weapon and team variants.", "loadout-cli");
  const Commands commands = MakeCommands();
  // Must come before UnknownOption, which reads the known names from `app`.
  DescribeApp(app, library, commands);

  const std::string word = CommandWord(args);
  // "help" is what --help gives.
  if (word == "help") {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  }
  if (word.empty() && !AsksForHelpOrVersion(args)) {
    return UsageFailure(err, "a COMMAND is needed");
  }
  if (const std::string unknown = UnknownCommand(word, commands); !unknown.empty()) {
    return UsageFailure(err, unknown);
  }
  // An error in a known command's options is answered with that command's usage.
  Command* const asked = Find(commands, word);
  if (asked != nullptr) {
    // get_subcommand throws for a name it does not have, hence the test for `asked` around it.
    const std::string unknown = UnknownOption(args, app, *app.get_subcommand(word));
    if (!unknown.empty()) return UsageFailure(err, unknown, word);
  }
  // CLI11 takes a vector of arguments last word first.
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
    return UsageFailure(err, error.what(), word);
  }
  // Guards the uses of `asked` below.
  if (asked == nullptr) return UsageFailure(err, "a command is needed");
  // Needs the parsed values, and comes before any file is touched.
  if (const std::string contradiction = asked->Settle(); !contradiction.empty()) {
    return UsageFailure(err, contradiction, word);
  }
  // Paths mean what they meant in the shell that typed them, whatever folder Apply works in.
  const bool libraryGiven = !library.empty();
  library =
      libraryGiven ? platform::AbsolutePath(library) : LibraryRootFromExecutable(executablePath);
  // A caller may pass its own factory; an empty one means the real file system.
  const FilesFactory factory = makeFiles ? makeFiles : platform::OsFilesFactory();
  if (const std::string missing =
          LibraryRefusal(*factory(""), library, libraryGiven ? "--library" : "");
      !missing.empty()) {
    err << "loadout-cli: " << missing << "\n";
    return kExitUsage;
  }
  return asked->Run(Context{library, out, err, factory});
}

}  // namespace loadout::cli
