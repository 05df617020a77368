/*
 * Builds the input for apply and check from a selection and the command line's changes to it.
 * SelectionOptions registers the options and settles them; SelectionFor then reads the stored
 * selection or the preset, lays the --set values over it, checks the remaining names and applies
 * the weapon flags last. Overrides and remaining names go through the same ChooseVariant, so both
 * are held to what the slot's folder offers. Errors travel as text, with an empty string for
 * success.
 */
#include "cli/selection_input.h"

#include <charconv>

#include "cli/command.h"
#include "library/install_layout.h"
#include "library/variants.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

// Takes the slot's own spelling of `name` into `chosen`; returns why the slot offers no such
// variant, after `where`, or empty.
std::string ChooseVariant(platform::Files& files, const std::string& library, int slot,
                          const std::string& name, const std::string& where, std::string& chosen) {
  // CheckNames passes one string as both `name` and `chosen`, so the match must be complete before
  // `chosen` is written, and `name` must not be read after that. On a refusal `chosen` keeps its
  // old value.
  const VariantMatch match =
      MatchVariant(ListSlotVariants(files, library, SlotAt(slot)), slot, name);
  if (!match.refusal.empty()) return where + ": " + match.refusal;
  chosen = match.name;
  return {};
}

// Applies "--set N=NAME" overrides, marking the slots they set; returns a usage error message, or
// empty.
std::string ApplyOverrides(platform::Files& files, const std::string& library,
                           const SelectionOptions& options, ModSelection& selection,
                           PerSlot<bool>& set) {
  for (const std::string& given : options.sets) {
    // The first '=' splits, so a name may hold more of them: "3=A=B" is slot 3 with the name
    // "A=B".
    const std::size_t equals = given.find('=');
    if (equals == std::string::npos)
      return "--set needs N=NAME, got \"" + platform::Abridged(given) + "\"";
    int slot = 0;
    const char* first = given.data();
    const char* last = given.data() + equals;
    const auto parsed = std::from_chars(first, last, slot);
    // All parts are needed. from_chars reports an error for "=A" (no digits) and for a number too
    // large for int; the pointer check catches "3x=A", where parsing stops at the x; the range
    // check catches "0=A" and "17=A". Past this point `slot` can index the selection.
    if (parsed.ec != std::errc() || parsed.ptr != last || slot < 1 || slot > kSlotCount) {
      return "--set needs a slot from 1 to 16, got \"" +
             platform::Abridged(given.substr(0, equals)) + "\"";
    }
    const std::string name = given.substr(equals + 1);
    const std::string where = "--set " + std::to_string(slot);
    // The selection file keeps slot N's name on line N, as the message in CheckNames says, so a
    // name with a line break would not fit its line.
    if (!IsStorableVariantName(name)) return where + ": a variant name cannot hold a line break";
    if (std::string refusal =
            ChooseVariant(files, library, slot, name, where, selection.Variant(slot));
        !refusal.empty()) {
      return refusal;
    }
    // Marked only once the name is accepted. Giving a slot twice is allowed, and the later --set
    // overwrites the earlier.
    set[slot] = true;
  }
  return {};
}

// Checks each name that no --set replaced as --set checks one: a typo in a preset or a stored
// name whose variant is gone would otherwise empty the slot's name and statistics in the mod.
std::string CheckNames(platform::Files& files, const std::string& library,
                       const SelectionOptions& options, ModSelection& selection,
                       const PerSlot<bool>& set) {
  const std::string where =
      options.selectionFile.empty()
          ? "the stored selection " + platform::ShownPath(SelectionFilePath(library))
          : "--selection " + options.selectionFile;
  for (auto [slot, variant] : selection.variants) {
    // These names were checked by ApplyOverrides. Skipping them also lets --set replace a stored
    // name whose variant is gone, which would otherwise be turned down before it could be
    // replaced.
    if (set[slot]) continue;
    if (std::string refusal = ChooseVariant(
            files, library, slot, variant, where + " (line " + std::to_string(slot) + ")", variant);
        !refusal.empty()) {
      return refusal;
    }
  }
  return {};
}

}  // namespace

// `applies` changes only the help texts; the same fields are bound either way. The parser writes
// to them by reference, so this object must stay in place until parsing is done.
void SelectionOptions::Add(CLI::App& app, bool applies) {
  AddGameOption(app, game);
  app.add_option("--selection", selectionFile,
                 "Start from the selection in FILE (see save) instead of the stored one")
      ->type_name("FILE");
  // A vector option would otherwise take several values after one flag. With extra arguments off
  // each --set takes exactly one, and is repeated for more slots.
  app.add_option("--set", sets,
                 "Choose variant NAME for slot N (1 to 16); an empty NAME leaves the slot empty")
      ->type_name("N=NAME")
      ->allow_extra_args(false);
  app.add_flag("--modified-weapons", modifiedWeapons,
               applies ? "Write the weapon names and statistics files"
                       : "Count name.txt and stats.ini, which Apply then reads");
  app.add_flag("--no-modified-weapons", noModifiedWeapons,
               applies ? "Remove the weapon statistics file instead (not with --modified-weapons)"
                       : "Do not count them (not with --modified-weapons)");
  AddJsonFlag(app, json,
              applies ? "Print the whole report as one JSON document"
                      : "Print the check as one JSON document");
}

std::string SelectionOptions::Settle() {
  if (modifiedWeapons && noModifiedWeapons) {
    return "--modified-weapons and --no-modified-weapons exclude each other";
  }
  MakeAbsolute(game);
  MakeAbsolute(selectionFile);
  return {};
}

ApplyInput SelectionFor(const Context& context, const SelectionOptions& options,
                        std::string& usageError) {
  ApplyInput input;
  input.libraryRoot = context.library;
  const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
  platform::Files& files = *filesMade;
  input.modName = ReadModDescription(files, input.libraryRoot).ModName;
  if (options.selectionFile.empty()) {
    ReadSelectionFile(files, input.libraryRoot, input.selection);
  } else if (const platform::Result read =
                 ReadSelectionFrom(files, options.selectionFile, input.selection);
             !read.Done()) {
    usageError = "cannot read the selection \"" + options.selectionFile + "\": " + read.reason;
    return input;
  }
  PerSlot<bool> set;
  // Overrides come first because CheckNames needs `set` to know which slots to leave out.
  usageError = ApplyOverrides(files, context.library, options, input.selection, set);
  if (usageError.empty())
    usageError = CheckNames(files, context.library, options, input.selection, set);
  // The flags win over what the selection says, and without either its own value stands. Settle
  // has refused the two together, so their order here does not matter.
  if (options.modifiedWeapons) input.selection.useModifiedWeapons = true;
  if (options.noModifiedWeapons) input.selection.useModifiedWeapons = false;
  return input;
}

}  // namespace loadout::cli
