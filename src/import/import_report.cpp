// What an import made and why, in the words the window and the command line show.
#include <string>

#include "apply/apply_words.h"
#include "import/import.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout {

using platform::Counted;

// Slots are counted by their own `made` flag, not by the files taken, so the heading's number is
// one of variants.
int ImportReport::MadeCount() const {
  int made = 0;
  for (const auto [slot, result] : bySlot) made += result.made ? 1 : 0;
  return made;
}

namespace {

// What a weapon's variant takes from the mod's two lists.
std::string ListsText(const SlotImport& result) {
  // The reason for missing statistics stands in parentheses; the keys its section lacks are told
  // further down only when statistics were taken. Two absent keys a and b give " (a, b not in its
  // section: the game's defaults)".
  std::string text =
      result.statsTaken ? ", statistics taken" : ", no statistics (" + result.statsMissing + ")";
  if (result.statsTaken && !result.statsAbsent.empty()) {
    std::string keys;
    for (const std::string& key : result.statsAbsent) keys += (keys.empty() ? "" : ", ") + key;
    text += " (" + keys + " not in its section: the game's " +
            (result.statsAbsent.size() == 1 ? "default" : "defaults") + ")";
  }
  if (!result.statsNotTaken.empty()) {
    text +=
        ", " + Counted(result.statsNotTaken.size(), "line", "lines") + " of its section not taken";
  }
  return text + (result.nameTaken ? ", name taken"
                                  : ", the weapon's own name (" + result.nameMissing + ")");
}

}  // namespace

// A refusal is the whole report: nothing else is told after it.
std::string ImportReportText(const ImportReport& report, const std::string& variant, bool dryRun,
                             std::size_t maxLines) {
  if (report.Refused()) return report.refusal;
  std::string text = (dryRun ? "Would make " : "Made ") +
                     Counted(static_cast<std::size_t>(report.MadeCount()), "variant", "variants") +
                     " \"" + variant + "\"" + (dryRun ? " (nothing was written)" : "") + ":";
  // Counts each detail line wanted, shown or not, over all slots and the unclaimed files together.
  // With `maxLines` 5 and 8 such lines, the first 5 are shown and the end says 3 more. Slot
  // headings and picture lines are not counted.
  std::size_t listed = 0;
  const auto list = [&](const std::string& lead, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
      // The increment must run even when the line is left out, or the closing count would be
      // wrong. `substr(1)` drops the tail's leading backslash and would throw on an empty tail.
      if (listed++ < maxLines) text += "\n    " + lead + platform::ShownPath(file.substr(1));
    }
  };
  for (const auto [slot, result] : report.bySlot) {
    // A slot with no variant, no reason and no sharing has nothing to tell.
    if (!result.made && result.notMade.empty() && result.sharedWith == 0) continue;
    text += "\n" + SlotWords(slot) + ": ";
    // Zero means not shared, as slots are numbered from 1. Tested before `made`, so that a shared
    // slot is not reported as having no variant.
    if (result.sharedWith != 0) {
      text += "the variant of " + SlotWords(result.sharedWith) +
              " serves it too (one folder, the same files)";
      continue;
    }
    if (!result.made) {
      text += "no variant: " + result.notMade;
      continue;
    }
    text += (result.replaced ? "replaced, " : "") + Counted(result.taken.size(), "file", "files") +
            " taken";
    if (!result.missing.empty()) {
      text += ", " + std::to_string(result.missing.size()) +
              " the mod does not hold (Apply will list them as lacking)";
    }
    if (IsWeaponSlot(slot)) text += ListsText(result);
    if (!result.pictureFrom.empty()) {
      text += std::string("\n    its picture in the window, pic.bmp, ") +
              (dryRun ? "would be" : "is") + " a copy of " +
              platform::ShownPath(std::string(result.pictureFrom.substr(1))) +
              " (a mod holds no picture of a look): put a picture of your own there";
    }
    list("lacks ", result.missing);
    for (const std::string& line : result.statsNotTaken) {
      if (listed++ < maxLines) text += "\n    not taken from weapons.ini: " + line;
    }
    for (const std::string& skipped : result.skipped) {
      if (listed++ < maxLines) text += "\n    not taken: " + skipped;
    }
  }
  if (!report.unclaimed.empty()) {
    text += "\n" + Counted(report.unclaimed.size(), "file", "files") +
            " of the mod that no slot reads (not taken):";
    list("", report.unclaimed);
  }
  // Written before the failures, which have a limit of `maxLines` of their own and their own count
  // of the rest.
  if (listed > maxLines) text += "\n... and " + std::to_string(listed - maxLines) + " more";
  if (!report.failures.empty()) {
    text += "\n\n" + FailuresText(report.failures, maxLines, "Import could not write everything:");
  }
  return text;
}

}  // namespace loadout
