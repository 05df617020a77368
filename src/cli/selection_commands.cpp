// list, show and save: the library's variants and the stored selection.
#include "cli/command.h"
#include "cli/report_lines.h"
#include "cli/report_output.h"
#include "library/install_layout.h"
#include "library/selection.h"
#include "library/variants.h"

namespace loadout::cli {

namespace {

// Carries out list, show and save as plain functions, and registers them with the parser.
// AddSelectionCommands binds the flags and FILE to one shared Options and returns each subcommand
// paired with its function. The functions find the parsed values in context.options, so they must
// run after parsing. Results go to context.out and complaints to context.err.
int List(const Context& context) {
  platform::Files files;
  const VariantLists lists = ListVariants(files, context.options.library);
  // Names that one folder on Windows cannot hold apart: said, not guessed between.
  std::vector<CaseClash> clashes;
  for (const auto [slot, names] : lists) {
    // When slots 15 and 16 share one folder they offer the same names, so a clash there would be
    // reported twice. It is reported under slot 15 alone; with separate folders both slots are
    // looked at.
    if (slot == 16 && SlotAt(15).folder == SlotAt(16).folder) continue;
    for (std::vector<std::string>& clash : CaseClashes(names)) {
      clashes.push_back({slot, std::move(clash)});
    }
  }
  // Only the JSON form takes the clashes; the text form keeps to the variants, and its reader
  // learns of clashes from the lines on err below.
  if (context.options.json) {
    PrintVariantListsJson(context.out, lists, clashes);
  } else {
    PrintVariantLists(context.out, lists, context.options.longForm);
  }
  // Goes to err in both forms, which keeps out a single JSON document under --json. A clash is a
  // remark, not a failure: the exit code stays kExitOk.
  for (const CaseClash& clash : clashes) {
    context.err << "loadout-cli: " << CaseClashText(clash.slot, clash.names) << "\n";
  }
  return kExitOk;
}

int Show(const Context& context) {
  platform::Files files;
  ModSelection selection;
  ReadSelectionFile(files, context.options.library, selection);
  if (context.options.json) {
    PrintSelectionJson(context.out, selection);
  } else {
    PrintSelection(context.out, selection);
  }
  return kExitOk;
}

int Save(const Context& context) {
  const Options& options = context.options;
  platform::Files files;
  ModSelection selection;
  ReadSelectionFile(files, options.library, selection);
  // Checked before the write, so that a folder gets a message of its own and WriteSelectionTo is
  // not called for it.
  if (files.IsFolder(options.saveFile)) {
    context.err << "loadout-cli: \"" << options.saveFile << "\" is a folder\n";
    return kExitFailed;
  }
  const platform::Result written = WriteSelectionTo(files, options.saveFile, selection);
  if (!written.Done()) {
    context.err << "loadout-cli: cannot write \"" << options.saveFile << "\": " << written.reason
                << "\n";
    return kExitFailed;
  }
  context.out << "Saved the stored selection to " << options.saveFile << "\n";
  return kExitOk;
}

}  // namespace

// The parser keeps references to the fields of `options` and fills them while parsing, so that
// object must outlive `app`'s parsing and be the one the functions later read.
std::vector<Command> AddSelectionCommands(CLI::App& app, Options& options) {
  CLI::App* list =
      app.add_subcommand("list",
                         "One line per offered variant: SLOT<tab>NAME, slots 1 to 16 (--long: "
                         "SLOT<tab>WEAPON<tab>NAME)");
  list->add_flag("--long", options.longForm,
                 "Name the slot's weapon or team in a column of its own");
  list->add_flag("--json", options.json,
                 "Print it as one JSON document, with the names that differ in letter case alone");
  CLI::App* show =
      app.add_subcommand("show",
                         "The stored selection: SLOT<tab>WEAPON<tab>VARIANT for 16 slots, then "
                         "modified-weapons<tab>on|off");
  AddLongFlag(*show, options);
  show->add_flag("--json", options.json, "Print it as one JSON document");
  CLI::App* save = app.add_subcommand(
      "save",
      "Write the stored selection to FILE, in the selection file's own format: a preset "
      "to keep or share, for apply --selection FILE");
  save->add_option("FILE", options.saveFile, "The file to write; an existing one is replaced")
      ->required();
  // Each pointer belongs to `app`, which owns its subcommands; the pairs are usable only as long
  // as `app` lives.
  return {{list, List}, {show, Show}, {save, Save}};
}

}  // namespace loadout::cli
