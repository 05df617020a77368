#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include "assembly/apply.h"
#include "assembly/report_text.h"
#include "cli/report_output.h"
#include "library/install_layout.h"
#include "library/variants.h"

namespace loadout::cli {

namespace {

constexpr char kUsage[] =
    "Usage: loadout-cli [--library DIR] COMMAND [OPTIONS]\n"
    "Commands: list, show, apply, check. See loadout-cli --help.\n";

constexpr std::string_view kCommands[] = {"list", "show", "apply", "check"};

struct Options {
  std::string library;
  std::string game;
  std::vector<std::string> sets;
  bool modifiedWeapons = false;
  bool noModifiedWeapons = false;
  bool json = false;
  bool verbose = false;
};

// "loadout" beside the executable, with the executable's own separator.
std::string DefaultLibrary(const std::string& executablePath) {
  const std::size_t slash = executablePath.find_last_of("/\\");
  if (slash == std::string::npos) return "loadout";
  return executablePath.substr(0, slash + 1) + "loadout";
}

// Applies "--set N=NAME" overrides; returns a usage error message, or empty.
std::string ApplyOverrides(const std::vector<std::string>& sets, ModSelection& selection) {
  for (const std::string& set : sets) {
    const std::size_t equals = set.find('=');
    if (equals == std::string::npos)
      return "--set needs N=NAME, got \"" + platform::Abridged(set) + "\"";
    int slot = 0;
    const char* first = set.data();
    const char* last = set.data() + equals;
    const auto parsed = std::from_chars(first, last, slot);
    if (parsed.ec != std::errc() || parsed.ptr != last || slot < 1 || slot > kSlotCount) {
      return "--set needs a slot from 1 to 16, got \"" + platform::Abridged(set.substr(0, equals)) +
             "\"";
    }
    std::string name = set.substr(equals + 1);
    if (!IsStorableVariantName(name)) {
      return "--set " + std::to_string(slot) + ": a variant name cannot hold a line break";
    }
    selection.Variant(slot) = std::move(name);
  }
  return {};
}

// The stored selection as start-up reads it (flag unticked first), with the overrides.
ApplyInput SelectionFor(const Options& options, std::string& usageError) {
  ApplyInput input;
  input.libraryRoot = options.library;
  platform::Files files;
  input.modName = ReadModDescription(files, input.libraryRoot).ModName;
  ReadSelectionFile(files, input.libraryRoot, input.selection);
  usageError = ApplyOverrides(options.sets, input.selection);
  if (options.modifiedWeapons) input.selection.useModifiedWeapons = true;
  if (options.noModifiedWeapons) input.selection.useModifiedWeapons = false;
  return input;
}

int UsageFailure(std::ostream& err, const std::string& message) {
  err << "loadout-cli: " << message << "\n" << kUsage;
  return kExitUsage;
}

int List(const Options& options, std::ostream& out) {
  platform::Files files;
  const VariantLists lists = ListVariants(files, options.library);
  for (const auto [slot, names] : lists) {
    for (const std::string& name : names) out << slot << "\t" << name << "\n";
  }
  return kExitOk;
}

int Show(const Options& options, std::ostream& out) {
  platform::Files files;
  ModSelection selection;
  ReadSelectionFile(files, options.library, selection);
  for (const WeaponSlot& slot : SlotTable) {
    out << slot.number << "\t" << slot.weapon << "\t" << selection.Variant(slot.number) << "\n";
  }
  out << "modified-weapons\t" << (selection.useModifiedWeapons ? "on" : "off") << "\n";
  return kExitOk;
}

int RunApply(const Options& options, std::ostream& out, std::ostream& err,
             const FilesFactory& makeFiles) {
  std::string usageError;
  const ApplyInput input = SelectionFor(options, usageError);
  if (!usageError.empty()) return UsageFailure(err, usageError);
  const std::unique_ptr<platform::Files> files =
      makeFiles ? makeFiles(options.game) : std::make_unique<platform::Files>(options.game);
  const ApplyReport report = Apply(*files, input);
  if (options.json) {
    PrintReportJson(out, input, report);
  } else if (!report.Refused()) {
    PrintReport(out, input, report, options.verbose);
  }
  if (report.Refused()) {
    err << "loadout-cli: " << RefusalText(report) << "\n";
    return kExitUsage;
  }
  if (report.Succeeded()) return kExitOk;
  if (report.modsFolderMissing) {
    err << "loadout-cli: " << report.failures.front().reason << "\n";
  } else {
    err << "loadout-cli: " << report.failures.size() << " of the writes failed\n";
  }
  return kExitFailed;
}

int Check(const Options& options, std::ostream& out, std::ostream& err) {
  std::string usageError;
  const ApplyInput input = SelectionFor(options, usageError);
  if (!usageError.empty()) return UsageFailure(err, usageError);
  if (!input.modName.Usable()) {
    err << "loadout-cli: " << input.modName.Refusal() << "\n";
    return kExitUsage;
  }
  platform::Files files(options.game);
  const auto lacking = FindLackingFiles(files, input);
  bool complete = true;
  for (const auto [slot, files] : lacking) {
    for (const std::string& file : files) {
      out << slot << "\t" << input.selection.Variant(slot) << "\t" << file << "\n";
      complete = false;
    }
  }
  const std::string modFolder = ModOutputDir(input.modName.Text());
  out << "mod-folder\t" << modFolder << "\t" << (files.IsFolder(modFolder) ? "present" : "absent")
      << "\n";
  return complete ? kExitOk : kExitFailed;
}

}  // namespace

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

  app.add_subcommand("list", "One line per offered variant: SLOT<tab>NAME, slots 1 to 16")
      ->fallthrough();
  app.add_subcommand("show",
                     "The stored selection: SLOT<tab>WEAPON<tab>VARIANT for 16 slots, then "
                     "modified-weapons<tab>on|off")
      ->fallthrough();
  CLI::App* apply = app.add_subcommand(
      "apply",
      "Apply the stored selection with the changes given, in the game folder; store it and "
      "print what was written, what the variants lack and what failed. Exit 0 when all was "
      "written, 1 when a write failed, 2 when the mod name is refused or on a usage error");
  CLI::App* check = app.add_subcommand(
      "check",
      "List the files each chosen variant lacks (SLOT<tab>VARIANT<tab>FILE) and whether the mod "
      "folder exists; write nothing. Exit 0 when nothing lacks, 1 otherwise");
  for (CLI::App* command : {apply, check}) {
    command->fallthrough();
    command
        ->add_option("--game", options.game,
                     "The game folder, which holds \"mods\"; default: the current folder")
        ->type_name("DIR");
    command->add_option("--set", options.sets, "Choose variant NAME for slot N (1 to 16)")
        ->type_name("N=NAME")
        ->allow_extra_args(false);
    CLI::Option* on = command->add_flag("--modified-weapons", options.modifiedWeapons,
                                        "Write the weapon names and statistics files");
    CLI::Option* off = command->add_flag("--no-modified-weapons", options.noModifiedWeapons,
                                         "Remove the weapon statistics file instead");
    on->excludes(off);
  }
  apply->add_flag("--json", options.json, "Print the whole report as one JSON document");
  apply->add_flag("--verbose", options.verbose, "Also print one line per file a variant lacks");

  // CLI11 would only say that a command is required; name the word it did not know.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--library") {
      ++i;
      continue;
    }
    if (args[i].empty() || args[i][0] != '-') {
      if (std::find(std::begin(kCommands), std::end(kCommands), args[i]) == std::end(kCommands)) {
        return UsageFailure(err, "unknown command \"" + args[i] + "\"");
      }
      break;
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
    return UsageFailure(err, error.what());
  }

  // Paths mean what they meant in the shell that typed them, whatever folder Apply works in.
  options.library = options.library.empty() ? DefaultLibrary(executablePath)
                                            : platform::AbsolutePath(options.library);
  if (!options.game.empty()) options.game = platform::AbsolutePath(options.game);
  if (app.got_subcommand("list")) return List(options, out);
  if (app.got_subcommand("show")) return Show(options, out);
  if (app.got_subcommand("apply")) return RunApply(options, out, err, makeFiles);
  return Check(options, out, err);
}

}  // namespace loadout::cli
