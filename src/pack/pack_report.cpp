// What an export or an import of a pack did, in the words the window and the command line show.
#include "pack/pack_report.h"

#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout {

using platform::Counted;
using platform::ShownPath;

std::string PackOrigin(const std::string& path) {
  // With no separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes: "C:\packs\my.set.zip" gives "my.set". A name whose only dot is
  // its first character, such as ".pack", stays whole, since cutting there would leave nothing.
  return dot == 0 || dot == std::string::npos ? name : name.substr(0, dot);
}

std::string PackExportSummary(const PackExport& pack, const std::string& shownPath) {
  return "Packed " + Counted(pack.variants.size(), "variant", "variants") + " (" +
         Counted(pack.files, "file", "files") + ") in " + std::to_string(pack.bytes.size()) +
         " bytes to " + shownPath;
}

std::string PackExportText(const PackExport& pack, const std::string& shownPath) {
  std::string text = PackExportSummary(pack, shownPath);
  if (!pack.leftOut.empty()) {
    text += "\n\nLeft out (" +
            Counted(pack.leftOut.size(), "link or special file", "links or special files") +
            ", which Apply never reads):";
    for (const std::string& path : pack.leftOut) text += "\n    " + ShownPath(path);
  }
  return text;
}

namespace {

// Puts " and " between all the slots, so three read "A and B and C"; an empty list gives an empty
// string.
std::string SlotsWords(const std::vector<int>& slots) {
  std::string words;
  for (const int slot : slots) words += (words.empty() ? "" : " and ") + SlotWords(slot);
  return words;
}

// Whether the import meant to make the variant and could not.
bool NotMade(const PlacedVariant& placed, bool dryRun) {
  // A dry run makes nothing and a reused variant needs no making, so in neither case does an unset
  // `made` count as a failure.
  return !dryRun && placed.how != PlacedAs::kReused && !placed.made;
}

std::string PlacedWords(const PlacedVariant& placed, bool dryRun) {
  // The dry run is settled first: nothing has been tried yet, so the words stay "to add" whatever
  // `made` holds.
  const std::string done = dryRun ? "to add" : NotMade(placed, dryRun) ? "not added" : "added";
  switch (placed.how) {
    case PlacedAs::kAdded:
      return "\"" + placed.name + "\" " + done;
    case PlacedAs::kReused:
      return "\"" + placed.name + "\", the library's own with the same files";
    case PlacedAs::kRenamed:
      return "\"" + placed.packName + "\" " + done + " as \"" + placed.name +
             "\" (the library's \"" + placed.packName + "\" holds other files)";
  }
  return {};
}

}  // namespace

// Each placed variant lands in exactly one of four counters, so they add up to
// report.placed.size(). A refusal is not looked at here; PackImportText deals with it before it
// calls.
std::string PackImportCounts(const PackImportReport& report, bool dryRun, const std::string& from) {
  std::size_t added = 0;
  std::size_t renamed = 0;
  std::size_t reused = 0;
  std::size_t notMade = 0;
  for (const PlacedVariant& placed : report.placed) {
    // Asked first, because `how` alone does not tell success: a kAdded variant that was not made
    // would otherwise count as added.
    if (NotMade(placed, dryRun)) {
      ++notMade;
    } else {
      // The conditional yields the chosen counter itself, not a copy, so the increment lands in
      // it.
      ++(placed.how == PlacedAs::kAdded     ? added
         : placed.how == PlacedAs::kRenamed ? renamed
                                            : reused);
    }
  }
  std::string parts;
  const auto add = [&parts](std::size_t count, const char* words) {
    if (count > 0) parts += (parts.empty() ? "" : ", ") + std::to_string(count) + " " + words;
  };
  add(added, dryRun ? "to add" : "added");
  add(renamed, dryRun ? "to add under a new name" : "added under a new name");
  add(reused, dryRun ? "the library has already" : "the library had already");
  add(notMade, "not added");
  // With no variant placed nothing stands before these words, so the semicolon is left out.
  if (dryRun) parts += parts.empty() ? "nothing was written" : "; nothing was written";
  // Only what was made or found is taken: "Took 3 of 8 variants" when five could not be written.
  const std::string count = notMade == 0 ? Counted(report.placed.size(), "variant", "variants")
                                         : std::to_string(report.placed.size() - notMade) + " of " +
                                               Counted(report.placed.size(), "variant", "variants");
  // With 2 added, 1 reused and 5 not made: "Took 3 of 8 variants from FROM (2 added, 1 the library
  // had already, 5 not added)".
  return (dryRun ? "Would take " : "Took ") + count + " from " + from +
         (parts.empty() ? "" : " (" + parts + ")");
}

std::string PackImportText(const PackImportReport& report, bool dryRun, std::size_t maxLines) {
  if (!report.refusal.empty()) return report.refusal + "; nothing was written";
  std::string text = PackImportCounts(report, dryRun, "the pack") + ":";
  std::size_t listed = 0;
  for (const PlacedVariant& placed : report.placed) {
    // `listed` goes on counting past the limit so that the rest can be told: 20 placed with
    // maxLines 12 end in "... and 8 more".
    if (listed++ < maxLines) {
      text += "\n" + SlotsWords(placed.slots) + ": " + PlacedWords(placed, dryRun);
    }
  }
  if (listed > maxLines) text += "\n... and " + std::to_string(listed - maxLines) + " more";
  if (!report.failures.empty()) {
    text += "\n\n" + FailuresText(report.failures, maxLines, "Import could not write everything:");
  }
  return text;
}

}  // namespace loadout
