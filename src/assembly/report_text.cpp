/*
 * Turns the results of an Apply, a restore or an undo into text, without writing or printing
 * anything itself. The longer lists stop at a limit the caller gives and end by saying how many
 * entries were left out. The clean-up texts draw on one table of groups, so the summary and the
 * list below it agree in wording and order. The statistics text for a whole report is put together
 * from the text for one slot's findings.
 */
#include "assembly/report_text.h"
#include "platform/text.h"

#include <algorithm>

namespace loadout {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string RefusalText(const ApplyReport& report) {
  return report.refusal + " Nothing was written.";
}

std::string LackingText(const ApplyReport& report, const ModSelection& selection,
                        std::size_t maxLines) {
  const std::size_t count = report.LackingCount();
  std::string text = count == 0 ? "The chosen variants hold every file."
                                : "The chosen variants lack " + Counted(count, "file", "files") +
                                      "; the mod keeps an earlier copy of each, or none:";
  // Empty slots first: there are few, and a cut list must not hide them.
  for (const int slot : report.slotsWithoutVariant) {
    text += "\n" + std::string(SlotAt(slot).weapon) + ": no variant chosen";
  }
  // `used` counts lines, headings included, against `maxLines`; `shown` counts files alone, for
  // the closing line. With `maxLines` 5 and two slots lacking 3 files each, the first takes 1 + 3
  // = 4 lines, the second no longer fits, and the text ends in "... and 3 more files". The lines
  // for empty slots above are outside this limit.
  std::size_t used = 0;
  std::size_t shown = 0;
  for (const auto [slot, files] : report.lacking) {
    if (files.empty()) continue;
    if (used + 2 > maxLines) break;  // a heading needs a file under it
    text += "\n" + std::string(SlotAt(slot).weapon) + " (" + selection.Variant(slot) + "), " +
            Counted(files.size(), "file:", "files:");
    // The check above leaves room for two lines or more, so this subtraction cannot wrap around
    // and at least one file is taken.
    const std::size_t take = std::min(files.size(), maxLines - used - 1);
    for (std::size_t i = 0; i < take; ++i) text += "\n    " + platform::ShownPath(files[i]);
    used += 1 + take;
    shown += take;
  }
  if (shown < count) text += "\n... and " + Counted(count - shown, "more file", "more files");
  return text;
}

namespace {

struct CleanupGroup {
  // Refers to a list inside the Cleanup, which must therefore outlive the group.
  const std::vector<TouchedFile>& files;
  const char* words;
};

std::vector<CleanupGroup> GroupsOf(const Cleanup& cleanup, CleanupKind kind) {
  return {
      {cleanup.removed, kind == CleanupKind::kCleanApply ? "removed (left by an earlier variant)"
                                                         : "removed (written by loadout)"},
      {cleanup.putBack, "put back (the mod's own file)"},
      {cleanup.keptChanged, "kept (changed since it was written)"}};
}

}  // namespace

std::string CleanupSummary(const Cleanup& cleanup, CleanupKind kind) {
  std::string text;
  for (const CleanupGroup& group : GroupsOf(cleanup, kind)) {
    if (!text.empty()) text += ", ";
    text += std::to_string(group.files.size()) + " " + group.words;
  }
  return text;
}

std::string CleanupText(const Cleanup& cleanup, CleanupKind kind, std::size_t maxLines) {
  std::string text = CleanupSummary(cleanup, kind) + ".";
  std::size_t shown = 0;
  std::size_t all = 0;
  for (const CleanupGroup& group : GroupsOf(cleanup, kind)) {
    for (const TouchedFile& file : group.files) {
      ++all;
      // Goes on instead of breaking off, so that `all` still counts the files not shown: 5 files
      // with `maxLines` 2 end in "... and 3 more".
      if (shown == maxLines) continue;
      // Takes the group's first word, "kept" from "kept (changed since it was written)"; each
      // wording in GroupsOf needs a space for this.
      text += "\n" + std::string(group.words, std::string_view(group.words).find(' ')) + ": " +
              platform::ShownPath(file.path) + " (" + file.source + ")";
      ++shown;
    }
  }
  if (shown < all) text += "\n... and " + std::to_string(all - shown) + " more";
  return text;
}

std::string FindingsText(const std::vector<StatFinding>& findings, const std::string& lead) {
  std::string text;
  for (const StatFinding& finding : findings) {
    if (!text.empty()) text += "\n";
    if (!lead.empty()) text += lead + (finding.error ? "rejected: " : "misread: ");
    text += finding.message;
  }
  return text;
}

std::string StatFindingsText(const ApplyReport& report, const ModSelection& selection) {
  std::string text;
  for (const auto [slot, findings] : report.statFindings) {
    // WeaponStatsText stores an entry for each weapon slot it reads, even one without findings, so
    // empty ones must not add a blank line.
    if (findings.empty()) continue;
    if (!text.empty()) text += "\n";
    text += FindingsText(findings,
                         std::string(SlotAt(slot).weapon) + " (" + selection.Variant(slot) + "): ");
  }
  return text;
}

std::string FailuresText(const std::vector<WriteFailure>& failures, std::size_t maxFailures,
                         std::string_view heading) {
  std::string text(heading);
  const std::size_t take = std::min(failures.size(), maxFailures);
  for (std::size_t i = 0; i < take; ++i) {
    text += "\n" + platform::ShownPath(failures[i].path) + ": " + failures[i].reason;
  }
  if (take < failures.size())
    text += "\n... and " + std::to_string(failures.size() - take) + " more";
  return text;
}

}  // namespace loadout
