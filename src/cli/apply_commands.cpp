// apply and check: a selection, from the stored one or a preset with changes on top, applied to
// the game folder or checked for what it would lack.
#include <charconv>

#include "assembly/apply.h"
#include "assembly/library_check.h"
#include "assembly/report_text.h"
#include "cli/command.h"
#include "cli/report_lines.h"
#include "cli/report_output.h"
#include "library/clean_option.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/variants.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

// Takes the slot's own spelling of `name` into `chosen`; returns why the slot offers no such
// variant, after `where`, or empty.
std::string ChooseVariant(platform::Files& files, const std::string& library, int slot,
                          const std::string& name, const std::string& where, std::string& chosen) {
  // Only names the library holds at this moment can match, so a stored name goes through the same
  // lookup as one just typed.
  const VariantMatch match =
      MatchVariant(ListSlotVariants(files, library, SlotAt(slot)), slot, name);
  // A refusal leaves `chosen` as it was. `where` tells the user which input is at fault, such as
  // "--set 3" or a selection file and its line.
  if (!match.refusal.empty()) return where + ": " + match.refusal;
  // CheckNames passes the same string as `name` and `chosen`, so this write has to stay after the
  // last use of `name`.
  chosen = match.name;
  return {};
}

// Applies "--set N=NAME" overrides, marking the slots they set; returns a usage error message, or
// empty.
std::string ApplyOverrides(platform::Files& files, const Options& options, ModSelection& selection,
                           PerSlot<bool>& set) {
  // Overrides are taken in the order given: with "--set 3=A --set 3=B" both names must match, and
  // B stays. The first bad one ends the loop with earlier ones already in `selection`, which the
  // callers then drop because of the error.
  for (const std::string& given : options.sets) {
    // Only the first equals sign separates, so "5=a=b" means slot 5 and the name "a=b".
    const std::size_t equals = given.find('=');
    if (equals == std::string::npos)
      return "--set needs N=NAME, got \"" + platform::Abridged(given) + "\"";
    int slot = 0;
    const char* first = given.data();
    const char* last = given.data() + equals;
    const auto parsed = std::from_chars(first, last, slot);
    // from_chars skips no blanks and stops at the first character that is no digit, so "3x=A"
    // leaves `ptr` short of `last`. "=A" and a number too large for an int set `ec`, and "0=A" or
    // "-1=A" parses but falls to the range test.
    if (parsed.ec != std::errc() || parsed.ptr != last || slot < 1 || slot > kSlotCount) {
      return "--set needs a slot from 1 to 16, got \"" +
             platform::Abridged(given.substr(0, equals)) + "\"";
    }
    // For "3=" this is an empty name, which is how a slot is emptied on purpose.
    const std::string name = given.substr(equals + 1);
    const std::string where = "--set " + std::to_string(slot);
    // Tested before the lookup because a selection file keeps one name per line, with the slot's
    // number as its line number.
    if (!IsStorableVariantName(name)) return where + ": a variant name cannot hold a line break";
    if (std::string refusal =
            ChooseVariant(files, options.library, slot, name, where, selection.Variant(slot));
        !refusal.empty()) {
      return refusal;
    }
    // Marked only once the name has matched; CheckNames skips marked slots.
    set[slot] = true;
  }
  return {};
}

// Checks each name that no --set replaced as --set checks one: a typo in a preset or a stored
// name whose variant is gone would otherwise empty the slot's name and statistics in the mod.
std::string CheckNames(platform::Files& files, const Options& options, ModSelection& selection,
                       const PerSlot<bool>& set) {
  // The message has to name the file the user must correct, which is the library's stored one
  // unless --selection gave another.
  const std::string where =
      options.selectionFile.empty()
          ? "the stored selection " + platform::ShownPath(SelectionFilePath(options.library))
          : "--selection " + options.selectionFile;
  for (auto [slot, variant] : selection.variants) {
    // A stored name whose variant is gone does no harm in a slot that --set has replaced, so
    // "--set 4=NAME" is also the way past such a name in slot 4.
    if (set[slot]) continue;
    if (std::string refusal =
            ChooseVariant(files, options.library, slot, variant,
                          where + " (line " + std::to_string(slot) + ")", variant);
        !refusal.empty()) {
      return refusal;
    }
  }
  return {};
}

// The stored selection as start-up reads it (flag unticked first), or the one in the file given
// with --selection, with the overrides.
ApplyInput SelectionFor(const Options& options, std::string& usageError) {
  // Fills the input in layers: mod name, selection, overrides, name check, weapon flags. Callers
  // must look at `usageError` before they use the result, since an input is returned on failure
  // too.
  ApplyInput input;
  input.libraryRoot = options.library;
  platform::Files files;
  // A mod name that is refused is no usage error here; the refusal stays in `modName` for the
  // caller to act on.
  input.modName = ReadModDescription(files, input.libraryRoot).ModName;
  if (options.selectionFile.empty()) {
    ReadSelectionFile(files, input.libraryRoot, input.selection);
  } else if (const platform::Result read =
                 ReadSelectionFrom(files, options.selectionFile, input.selection);
             !read.Done()) {
    usageError = "cannot read the selection \"" + options.selectionFile + "\": " + read.reason;
    // Leaves before the overrides, so that they are never laid over a selection that was not read.
    return input;
  }
  PerSlot<bool> set;
  // The overrides go first because they decide which of the names read from the file still need a
  // check.
  usageError = ApplyOverrides(files, options, input.selection, set);
  if (usageError.empty()) usageError = CheckNames(files, options, input.selection, set);
  // With neither flag, the value that came with the selection stands.
  if (options.modifiedWeapons) input.selection.useModifiedWeapons = true;
  if (options.noModifiedWeapons) input.selection.useModifiedWeapons = false;
  return input;
}

// Bad input and a refused Apply both end in kExitUsage; kExitFailed is kept for an Apply that ran
// but could not write everything.
int RunApply(const Context& context) {
  const Options& options = context.options;
  std::string usageError;
  ApplyInput input = SelectionFor(options, usageError);
  if (!usageError.empty()) return UsageFailure(context.err, usageError, "apply");
  const std::unique_ptr<platform::Files> files = context.GameFiles();
  // The clean option is the game folder's own until a flag changes it.
  const GameOptions stored = ReadGameOptions(*files);
  // --clean wins over the stored value, and --no-clean only masks it: stored on with no flag gives
  // on, stored on with --no-clean gives off, stored off with no flag gives off.
  input.clean = options.clean || (stored.clean && !options.noClean);
  // A negative `keep` means the option was not given. Zero is a real choice, to keep no history,
  // so the test must not be for a value above zero.
  input.historySteps = options.keep >= 0 ? options.keep : stored.historySteps;
  const ApplyReport report = Apply(*files, input);
  // A refused report is still printed as JSON, so a script gets a document in each case; as text,
  // only the refusal below appears.
  if (options.json) {
    PrintReportJson(context.out, input, report);
  } else if (!report.Refused()) {
    PrintReport(context.out, input, report, options.verbose);
  }
  if (report.Refused()) {
    context.err << "loadout-cli: " << RefusalText(report) << "\n";
    return kExitUsage;
  }
  if (report.Succeeded()) return kExitOk;
  // One missing folder is told once by its own reason instead of as a count of failed writes.
  // front() relies on Apply having recorded that failure.
  if (report.modsFolderMissing) {
    context.err << "loadout-cli: " << report.failures.front().reason << "\n";
  } else {
    context.err << "loadout-cli: " << report.failures.size() << " of the writes failed\n";
  }
  return kExitFailed;
}

// Every variant of every slot, and the library's own files.
int CheckAll(const Context& context) {
  platform::Files files;
  const LibraryCheckReport report = CheckLibrary(files, context.options.library);
  if (context.options.json) {
    PrintLibraryCheckJson(context.out, report);
  } else {
    context.out << LibraryCheckText(report);
  }
  // Count(true) counts errors alone, so a library with nothing but warnings still exits with
  // kExitOk.
  return report.Count(true) == 0 ? kExitOk : kExitFailed;
}

int Check(const Context& context) {
  const Options& options = context.options;
  // Decided before the selection is read, so a stored name that no longer matches cannot stop a
  // check of the whole library.
  if (options.all) return CheckAll(context);
  std::string usageError;
  const ApplyInput input = SelectionFor(options, usageError);
  if (!usageError.empty()) return UsageFailure(context.err, usageError, "check");
  platform::Files files(options.game);
  ApplyReport report = FindLackingFiles(files, input);
  // The lookup of files does not depend on the mod name here, so its refusal is put into the
  // report by hand; Refused() below then answers for it.
  report.refusal = input.modName.Refusal();
  if (report.Refused()) {
    // The folder is given as absent without a look, as a refused name leads to no folder to look
    // for.
    if (options.json) PrintCheckJson(context.out, input, report, false);
    context.err << "loadout-cli: " << report.refusal << " Apply would write nothing.\n";
    return kExitUsage;
  }
  const bool modFolderPresent = files.IsFolder(ModOutputDir(input.modName.Text()));
  if (options.json) {
    PrintCheckJson(context.out, input, report, modFolderPresent);
  } else {
    PrintCheck(context.out, input, report, modFolderPresent, options.longForm);
  }
  // An empty slot counts as lacking: 15 complete variants and one slot with none chosen still exit
  // with kExitFailed. Statistics count only where they are errors.
  const bool complete = report.LackingCount() == 0 && report.slotsWithoutVariant.empty() &&
                        report.StatCount(true) == 0;
  return complete ? kExitOk : kExitFailed;
}

}  // namespace

// Both subcommands write into the same `options`, and CLI11 keeps references to its fields, so it
// must outlive the parse. The subcommands returned belong to `app`.
std::vector<Command> AddApplyCommands(CLI::App& app, Options& options) {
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
      "for apply. With --all, the whole library instead");
  for (CLI::App* command : {apply, check}) {
    const bool applies = command == apply;
    AddGameOption(*command, options);
    command
        ->add_option("--selection", options.selectionFile,
                     "Start from the selection in FILE (see save) instead of the stored one")
        ->type_name("FILE");
    // An option bound to a vector would otherwise take all the words after it. With one value per
    // --set, the option is repeated for each slot and the values gather in `sets`.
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
  // The options from here to --keep change or describe what is written, so `check` does not get
  // them.
  apply->add_flag("--verbose", options.verbose,
                  "Also print one line per file a variant lacks, and per file a clean Apply "
                  "removed or put back");
  apply->add_flag("--clean", options.clean,
                  "Also remove the files that earlier variants left in the mod, or put back the "
                  "mod's own; remembered for the game folder");
  apply->add_flag("--no-clean", options.noClean,
                  "Leave the files of earlier variants (the default); remembered");
  AddKeepOption(*apply, options);
  check->add_flag("--all", options.all,
                  "Check every variant of every slot as the window and Apply read it (files, "
                  "pictures, name.txt, stats.ini), folders that are no slot, mod.ini and "
                  "icon.ico: one line per finding with what to do; exit 1 on any error");
  check->add_flag("--long", options.longForm,
                  "Name the slot's weapon or team in a column after the slot");
  // Pairs each subcommand with its handler, so the caller can run the one that was parsed.
  return {{apply, RunApply}, {check, Check}};
}

}  // namespace loadout::cli
