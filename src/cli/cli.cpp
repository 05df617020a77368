#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include "assembly/apply.h"
#include "assembly/report_text.h"
#include "cli/mod_commands.h"
#include "cli/options.h"
#include "cli/report_output.h"
#include "library/install_layout.h"
#include "library/mod_record.h"
#include "library/variants.h"

namespace loadout::cli {

namespace {

constexpr char kUsage[] =
    "Usage: loadout-cli [--library DIR] COMMAND [OPTIONS]\n"
    "Commands: list, show, save, apply, check, restore, status. See loadout-cli --help.\n";

constexpr std::string_view kCommands[] = {"list",  "show",    "save",  "apply",
                                          "check", "restore", "status"};

// "loadout" beside the executable, with the executable's own separator.
std::string DefaultLibrary(const std::string& executablePath) {
  const std::size_t slash = executablePath.find_last_of("/\\");
  if (slash == std::string::npos) return "loadout";
  return executablePath.substr(0, slash + 1) + "loadout";
}

// "slot 2 (HK MP5)"
std::string SlotWords(int slot) {
  return "slot " + std::to_string(slot) + " (" + std::string(SlotAt(slot).weapon) + ")";
}

// Why `name` cannot be chosen for `slot`, naming the closest names the slot offers; empty when it
// can. An empty name leaves the slot empty, as the window allows.
std::string UnknownVariant(platform::Files& files, const std::string& library, int slot,
                           const std::string& name) {
  if (name.empty()) return {};
  const std::vector<std::string> offered = ListSlotVariants(files, library, SlotAt(slot));
  if (OffersVariant(offered, name)) return {};
  std::string text = "--set " + std::to_string(slot) + ": " + SlotWords(slot) +
                     " offers no variant \"" + platform::Abridged(name) + "\"";
  if (offered.empty()) return text + "; it offers none";
  text += "; the closest it offers:";
  for (const std::string& close : ClosestVariantNames(offered, name, 3)) {
    text += " \"" + close + "\"";
  }
  return text;
}

// Applies "--set N=NAME" overrides; returns a usage error message, or empty.
std::string ApplyOverrides(platform::Files& files, const Options& options,
                           ModSelection& selection) {
  for (const std::string& set : options.sets) {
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
    if (std::string unknown = UnknownVariant(files, options.library, slot, name);
        !unknown.empty()) {
      return unknown;
    }
    selection.Variant(slot) = std::move(name);
  }
  return {};
}

// The stored selection as start-up reads it (flag unticked first), or the one in the file given
// with --selection, with the overrides.
ApplyInput SelectionFor(const Options& options, std::string& usageError) {
  ApplyInput input;
  input.libraryRoot = options.library;
  platform::Files files;
  input.modName = ReadModDescription(files, input.libraryRoot).ModName;
  if (options.selectionFile.empty()) {
    ReadSelectionFile(files, input.libraryRoot, input.selection);
  } else if (const platform::Result read =
                 ReadSelectionFrom(files, options.selectionFile, input.selection);
             !read.Done()) {
    usageError = "cannot read the selection \"" + options.selectionFile + "\": " + read.reason;
    return input;
  }
  usageError = ApplyOverrides(files, options, input.selection);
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
    for (const std::string& name : names) {
      out << slot << "\t";
      if (options.longForm) out << SlotAt(slot).weapon << "\t";
      out << name << "\n";
    }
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

int Save(const Options& options, std::ostream& out, std::ostream& err) {
  platform::Files files;
  ModSelection selection;
  ReadSelectionFile(files, options.library, selection);
  if (files.IsFolder(options.saveFile)) {
    err << "loadout-cli: \"" << options.saveFile << "\" is a folder\n";
    return kExitFailed;
  }
  const platform::Result written = WriteSelectionTo(files, options.saveFile, selection);
  if (!written.Done()) {
    err << "loadout-cli: cannot write \"" << options.saveFile << "\": " << written.reason << "\n";
    return kExitFailed;
  }
  out << "Saved the stored selection to " << options.saveFile << "\n";
  return kExitOk;
}

int RunApply(const Options& options, std::ostream& out, std::ostream& err,
             const FilesFactory& makeFiles) {
  std::string usageError;
  ApplyInput input = SelectionFor(options, usageError);
  if (!usageError.empty()) return UsageFailure(err, usageError);
  const std::unique_ptr<platform::Files> files =
      makeFiles ? makeFiles(options.game) : std::make_unique<platform::Files>(options.game);
  // The clean option is the game folder's own until a flag changes it.
  const bool stored = ReadCleanOption(*files);
  input.clean = options.clean || (stored && !options.noClean);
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
  platform::Files files(options.game);
  ApplyReport report = FindLackingFiles(files, input);
  report.refusal = input.modName.Refusal();
  if (report.Refused()) {
    if (options.json) PrintCheckJson(out, input, report, false);
    err << "loadout-cli: " << report.refusal << " Apply would write nothing.\n";
    return kExitUsage;
  }
  const bool modFolderPresent = files.IsFolder(ModOutputDir(input.modName.Text()));
  if (options.json) {
    PrintCheckJson(out, input, report, modFolderPresent);
  } else {
    PrintCheck(out, input, report, modFolderPresent, options.longForm);
  }
  const bool complete = report.LackingCount() == 0 && report.slotsWithoutVariant.empty() &&
                        report.StatCount(true) == 0;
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

  CLI::App* list =
      app.add_subcommand("list",
                         "One line per offered variant: SLOT<tab>NAME, slots 1 to 16 (--long: "
                         "SLOT<tab>WEAPON<tab>NAME)");
  list->add_flag("--long", options.longForm,
                 "Name the slot's weapon or team in a column of its own");
  CLI::App* show =
      app.add_subcommand("show",
                         "The stored selection: SLOT<tab>WEAPON<tab>VARIANT for 16 slots, then "
                         "modified-weapons<tab>on|off");
  CLI::App* save = app.add_subcommand(
      "save",
      "Write the stored selection to FILE, in the selection file's own format: a preset "
      "to keep or share, for apply --selection FILE");
  save->add_option("FILE", options.saveFile, "The file to write; an existing one is replaced")
      ->required();
  CLI::App* apply = app.add_subcommand(
      "apply",
      "Apply the stored selection (or --selection FILE) with the changes given, in the game "
      "folder; store it and "
      "print what was written, what the variants lack and what failed. Exit 0 when all was "
      "written, 1 when a write failed, 2 when the library is missing, the mod name is refused "
      "or on a usage error");
  CLI::App* check = app.add_subcommand(
      "check",
      "Write nothing; list what Apply would lack: SLOT<tab>VARIANT<tab>FILE per file a chosen "
      "variant lacks, SLOT<tab><tab>(no variant chosen) per empty slot, then "
      "mod-folder<tab>PATH<tab>present|absent. Exit 0 when nothing lacks, 1 otherwise, 2 as "
      "for apply");
  for (CLI::App* command : {apply, check}) {
    const bool applies = command == apply;
    command
        ->add_option("--game", options.game,
                     "The game folder, which holds \"mods\"; default: the current folder")
        ->type_name("DIR");
    command
        ->add_option("--selection", options.selectionFile,
                     "Start from the selection in FILE (see save) instead of the stored one")
        ->type_name("FILE");
    command
        ->add_option("--set", options.sets,
                     "Choose variant NAME for slot N (1 to 16); "
                     "an empty NAME leaves the slot empty")
        ->type_name("N=NAME")
        ->allow_extra_args(false);
    command->add_flag("--modified-weapons", options.modifiedWeapons,
                      applies ? "Write the weapon names and statistics files"
                              : "Count name.txt and stats.ini, which Apply then reads");
    command->add_flag("--no-modified-weapons", options.noModifiedWeapons,
                      applies ? "Remove the weapon statistics file instead (not with "
                                "--modified-weapons)"
                              : "Do not count them (not with --modified-weapons)");
    command->add_flag("--json", options.json,
                      applies ? "Print the whole report as one JSON document"
                              : "Print the check as one JSON document");
  }
  apply->add_flag("--verbose", options.verbose, "Also print one line per file a variant lacks");
  apply->add_flag("--clean", options.clean,
                  "Also remove the files that earlier variants left in the mod, or put back the "
                  "mod's own; remembered for the game folder");
  apply->add_flag("--no-clean", options.noClean,
                  "Leave the files of earlier variants (the default); remembered");
  CLI::App* restore = app.add_subcommand(
      "restore",
      "Put the mod folder back as it was before loadout first applied it: remove the files "
      "Apply wrote, put back the mod's own that they replaced, keep files changed by hand. "
      "Asks nothing; prints what it did. Exit 0 when done, 1 when a step failed (run it again "
      "to finish), 2 when the library is missing or the mod name is refused");
  CLI::App* status = app.add_subcommand(
      "status",
      "What loadout's record says of the mod: SLOT<tab>WEAPON<tab>VARIANT applied last, "
      "modified-weapons<tab>on|off, then left<tab>PATH<tab>SOURCE<tab>unchanged|changed for "
      "each file an earlier variant left; record<tab>none without a record");
  for (CLI::App* command : {restore, status}) {
    command
        ->add_option("--game", options.game,
                     "The game folder, which holds \"mods\"; default: the current folder")
        ->type_name("DIR");
    command->add_flag("--json", options.json, "Print it as one JSON document");
  }
  check->add_flag("--long", options.longForm,
                  "Name the slot's weapon or team in a column after the slot");
  for (CLI::App* command : {list, show, save, apply, check, restore, status}) {
    command->fallthrough();
  }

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

  if (options.modifiedWeapons && options.noModifiedWeapons) {
    return UsageFailure(err, "--modified-weapons and --no-modified-weapons exclude each other");
  }
  if (options.clean && options.noClean) {
    return UsageFailure(err, "--clean and --no-clean exclude each other");
  }
  // Paths mean what they meant in the shell that typed them, whatever folder Apply works in.
  options.library = options.library.empty() ? DefaultLibrary(executablePath)
                                            : platform::AbsolutePath(options.library);
  if (!options.game.empty()) options.game = platform::AbsolutePath(options.game);
  for (std::string* path : {&options.selectionFile, &options.saveFile}) {
    if (!path->empty()) *path = platform::AbsolutePath(*path);
  }
  {
    platform::Files files;
    if (const std::string missing = LibraryRefusal(files, options.library); !missing.empty()) {
      err << "loadout-cli: " << missing << "\n";
      return kExitUsage;
    }
  }
  if (app.got_subcommand("list")) return List(options, out);
  if (app.got_subcommand("show")) return Show(options, out);
  if (app.got_subcommand("save")) return Save(options, out, err);
  if (app.got_subcommand("apply")) return RunApply(options, out, err, makeFiles);
  if (app.got_subcommand("restore")) return Restore(options, out, err, makeFiles);
  if (app.got_subcommand("status")) return Status(options, out, err);
  return Check(options, out, err);
}

}  // namespace loadout::cli
