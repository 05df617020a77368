/*
 * Turns an ApplyReport into text for people and leaves the report as it is. The small builders end
 * without a newline, and many return an empty string when they have nothing to say;
 * AppliedDetailsText relies on both to join the filled sections with blank lines.
 * AppliedSummaryText goes over the same report but mostly gives counts in place of names. The
 * other functions word refusals, warnings and the questions asked before files are replaced or
 * choices dropped. Where a list takes a line limit, it closes with the number of entries left out.
 */
#include "apply/apply_words.h"

#include <algorithm>

#include "history/history_words.h"
#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

using platform::Counted;

// The refusal must be a whole sentence with its full stop, as only a space and the second sentence
// follow it.
std::string RefusalText(const ApplyReport& report) {
  return report.refusal + " Nothing was written.";
}

// Unlike in RefusalText, `refusal` comes without a full stop: it stands after a colon and the stop
// is added here.
std::string UnofferedVariantsText(const std::string& refusal) {
  return "Choose a variant that each slot offers, or leave the slot empty: " + refusal +
         ". Nothing was written.";
}

std::string LackingText(const ApplyReport& report, const ModSelection& selection,
                        std::size_t maxLines, bool clean, GameLine line) {
  // The open line is tested first, so `clean` makes no difference to its heading.
  const std::size_t count = report.LackingCount();
  // The open line's archive is built whole: no earlier copy is left in it.
  const char* const kept =
      line == GameLine::kOpen ? "; the game takes each from its base content:"
      : clean ? "; an earlier variant's copy of each was removed (the mod's own put back), or the "
                "mod has none:"
              : "; the mod keeps an earlier copy of each, or none:";
  // The count covers files only. Slots without a variant add nothing to it once
  // NoteSlotsWithoutVariant has emptied their lists, so "hold every file" can be followed by lines
  // for empty slots.
  std::string text = count == 0
                         ? "The chosen variants hold every file."
                         : "The chosen variants lack " + Counted(count, "file", "files") + kept;
  // Empty slots first: there are few, and a cut list must not hide them.
  for (const int slot : report.slotsWithoutVariant) {
    text += "\n" + std::string(SlotAt(slot).weapon) + ": no variant chosen";
  }
  // `used` counts headings and files against the limit, `shown` files alone. With a limit of 5 and
  // two slots lacking 3 and 4 files, the first takes 4 lines, the second no longer fits a heading
  // and a file, and the text ends with "... and 4 more files".
  std::size_t used = 0;
  std::size_t shown = 0;
  for (const auto [slot, files] : report.lacking) {
    if (files.empty()) continue;
    if (used + 2 > maxLines) break;  // a heading needs a file under it
    text += "\n" + std::string(SlotAt(slot).weapon) + " (" + selection.Variant(slot) + "), " +
            Counted(files.size(), "file:", "files:");
    // The 1 is the heading's own line. The check above leaves room for at least two lines, so the
    // subtraction cannot wrap below zero and `take` is at least 1.
    const std::size_t take = std::min(files.size(), maxLines - used - 1);
    for (std::size_t i = 0; i < take; ++i) text += "\n    " + ShownModPath(files[i]);
    used += 1 + take;
    shown += take;
  }
  if (shown < count) text += "\n... and " + Counted(count - shown, "more file", "more files");
  return text;
}

// Without a lead, a line is the bare message and does not tell a rejected value from a misread
// one.
std::string FindingsText(const std::vector<StatFinding>& findings, const std::string& lead) {
  std::string text;
  for (const StatFinding& finding : findings) {
    if (!text.empty()) text += "\n";
    if (!lead.empty()) text += lead + (finding.error ? "rejected: " : "misread: ");
    text += finding.message;
  }
  return text;
}

// The slot and variant go in as the lead, so each line names its weapon even when a slot has
// several findings.
std::string StatFindingsText(const ApplyReport& report, const ModSelection& selection) {
  std::string text;
  for (const auto [slot, findings] : report.statFindings) {
    if (findings.empty()) continue;
    if (!text.empty()) text += "\n";
    text += FindingsText(findings,
                         std::string(SlotAt(slot).weapon) + " (" + selection.Variant(slot) + "): ");
  }
  return text;
}

std::string FileFindingsText(const ApplyReport& report, const ModSelection& selection,
                             bool stopping) {
  std::string text;
  // Picture findings carry no `stopsGame` flag and count as not stopping, so they are listed only
  // with the others, ahead of the file findings.
  if (!stopping) {
    for (const auto [slot, findings] : report.pictureFindings) {
      for (const PictureFinding& finding : findings) {
        text += (text.empty() ? "" : "\n") + std::string(SlotAt(slot).weapon) + " (" +
                selection.Variant(slot) + "): " + platform::ShownPath(finding.file) + " " +
                finding.problem;
      }
    }
  }
  for (const auto [slot, findings] : report.fileFindings) {
    for (const FileProblem& finding : findings) {
      if (finding.stopsGame != stopping) continue;
      text += (text.empty() ? "" : "\n") + std::string(SlotAt(slot).weapon) + " (" +
              selection.Variant(slot) + "): " + finding.file + " " + finding.what;
    }
  }
  return text;
}

// Meant for a report where RefusedForGame holds; with no stopping file the sentence would
// introduce an empty list.
std::string GameStoppingFilesText(const ApplyReport& report, const ModSelection& selection) {
  return "The game would hang or stop loading on " +
         std::string(report.FileCount(true) == 1 ? "a file" : "files") +
         " the chosen variants bring:\n" + FileFindingsText(report, selection, true) +
         "\nChoose another variant or mend the file, then Apply again.";
}

std::string NotReadByOpenGameText(const ApplyReport& report) {
  std::string text;
  for (const std::string& name : report.notReadByOpenGame) {
    // The first name brings the lead and later ones a comma, so an empty list gives an empty text.
    // The lead begins in lower case because AppliedDetailsText puts "Files " before it.
    text +=
        (text.empty() ? "not read by the open-source game, so left out of its archive: " : ", ") +
        name;
  }
  return text;
}

std::string UnreadSpellingsText(const ApplyReport& report) {
  std::string text;
  for (const TouchedFile& file : report.unreadSpellings) {
    // In these entries `source` is the spelling the game opens and `path` the one it passes over.
    // The std::string is needed because two character pointers cannot be added.
    text += (text.empty() ? "" : "\n") + std::string("The game reads only ") +
            platform::ShownPath(file.source) + "; " + platform::ShownPath(file.path) +
            " is not read (its name differs in letter case alone), and loadout left it as it is.";
  }
  return text;
}

std::string ServerFileText(const ApplyReport& report) {
  if (!report.serverFileNew) return {};
  return "The server had no statistics file of its own: " +
         platform::ShownPath(std::string(kOpenLineWeaponsPath)) +
         " holds loadout's values only, and the server's built-in defaults stand for the rest.";
}

std::string AppliedDetailsText(const ApplyReport& report, const ApplyInput& input,
                               std::size_t maxFileLines) {
  // LackingText is never empty, so each later section can open with a blank line without checking
  // whether something stands before it. `maxFileLines` goes to each list separately and is no
  // limit for the whole text.
  std::string text = LackingText(report, input.selection, maxFileLines, input.clean, input.line);
  if (!report.recordSetAside.empty()) text += "\n\n" + RecordSetAsideText(report.recordSetAside);
  if (const std::string unread = UnreadSpellingsText(report); !unread.empty()) {
    text += "\n\n" + unread;
  }
  if (const std::string unread = NotReadByOpenGameText(report); !unread.empty()) {
    text += "\n\nFiles " + unread;
  }
  if (const std::string server = ServerFileText(report); !server.empty()) text += "\n\n" + server;
  if (!report.realisticMode.empty()) text += "\n\n" + report.realisticMode;
  if (const std::string stats = StatFindingsText(report, input.selection); !stats.empty()) {
    text += "\n\nStatistics the game would reject or misread:\n" + stats;
  }
  if (const std::string files = FileFindingsText(report, input.selection, false); !files.empty()) {
    text += "\n\nFiles the game cannot load or would misread:\n" + files;
  }
  // Depends on the option alone, so a clean Apply asks for its cleanup section even when the
  // cleanup found nothing to do.
  if (input.clean) {
    text += "\n\n" + CleanupText(report.cleanup, CleanupKind::kCleanApply, maxFileLines);
  }
  if (const std::string edits = ReplacedChangedText(report.replacedChanged, maxFileLines);
      !edits.empty()) {
    text += "\n\n" + edits;
  }
  if (!report.ownFilesKept.empty()) text += "\n\n" + OwnFilesKeptText(report, maxFileLines);
  return text;
}

// There is no check for an empty list here, so callers ask first; with none it would speak of "0
// files". The limit covers the path lines only: 12 files with a limit of 10 give ten paths and
// "... and 2 more".
std::string OwnFilesKeptText(const ApplyReport& report, std::size_t maxLines) {
  const std::size_t count = report.ownFilesKept.size();
  std::string text = Counted(count, "file", "files") + " of the mod's own " +
                     (count == 1 ? "was" : "were") + " replaced; loadout keeps " +
                     (count == 1 ? "it" : "them") + " aside, and Restore Mod… gives " +
                     (count == 1 ? "it" : "them") + " back:";
  for (std::size_t i = 0; i < count && i < maxLines; ++i) {
    text += "\n" + ShownModPath(report.ownFilesKept[i]);
  }
  if (count > maxLines) text += "\n... and " + std::to_string(count - maxLines) + " more";
  return text;
}

std::string AppliedSummaryText(const ApplyReport& report, const ApplyInput& input) {
  std::string text;
  // Walks the lacking lists for their slot numbers and looks up the statistics of the same slot,
  // so a slot that lacks no file still gets a line when it has findings.
  for (const auto [slot, files] : report.lacking) {
    std::size_t rejected = 0;
    std::size_t misread = 0;
    for (const StatFinding& finding : report.statFindings[slot]) {
      // The conditional yields one of the two counters itself, not a copy, so the increment
      // reaches it.
      ++(finding.error ? rejected : misread);
    }
    if (files.empty() && rejected + misread == 0) continue;
    std::string line = std::to_string(slot) + ". " + std::string(SlotAt(slot).weapon) + " (" +
                       input.selection.Variant(slot) + "):";
    bool first = true;
    // Puts a space before the first part and a comma before later ones, whichever of the three
    // parts turn up: "2 files lacking, 1 statistic the game rejects".
    const auto add = [&line, &first](const std::string& part) {
      line += (first ? " " : ", ") + part;
      first = false;
    };
    if (!files.empty()) add(Counted(files.size(), "file", "files") + " lacking");
    if (rejected > 0) add(Counted(rejected, "statistic", "statistics") + " the game rejects");
    if (misread > 0) add(Counted(misread, "statistic", "statistics") + " the game misreads");
    text += line + "\n";
  }
  // Must come before the lines below are added, because an empty text here means that no slot had
  // anything to report. It also ensures that the text is not empty at the end.
  if (text.empty()) text = "Every chosen variant holds every file.\n";
  if (!report.slotsWithoutVariant.empty()) {
    text +=
        Counted(report.slotsWithoutVariant.size(), "slot", "slots") + " with no variant chosen.\n";
  }
  // Files that stop the game are not counted here, since Apply refuses a selection that brings
  // them.
  if (const std::size_t unloadable = report.PictureCount() + report.FileCount(false)) {
    text += Counted(unloadable, "file", "files") +
            " the game cannot load or would misread (Details… names them).\n";
  }
  if (input.clean) text += CleanupSummary(report.cleanup, CleanupKind::kCleanApply) + ".\n";
  if (!report.replacedChanged.empty()) {
    text += Counted(report.replacedChanged.size(), "file", "files") +
            " changed by hand replaced (kept in the history: Undo gives them back).\n";
  }
  if (!report.ownFilesKept.empty()) {
    text += Counted(report.ownFilesKept.size(), "file", "files") +
            " of the mod's own replaced (kept aside: Restore Mod… gives them back).\n";
  }
  if (const std::string unread = UnreadSpellingsText(report); !unread.empty()) {
    text += unread + "\n";
  }
  // Each piece above ends with a newline, so exactly the last one is dropped. The text holds at
  // least one line by now, which pop_back needs.
  text.pop_back();
  return text;
}

// Rejected statistics alone decide whether there is a warning and what it counts. The list below
// it holds the misread ones too, each marked as such, so 1 rejected and 2 misread give a count of
// 1 above three lines.
std::string StatRejectedText(const ApplyReport& report, const ModSelection& selection) {
  const std::size_t rejected = report.StatCount(true);
  if (rejected == 0) return {};
  return "Applied, but the game rejects " + Counted(rejected, "statistic", "statistics") +
         " of the chosen variants: it reports each as not a number and rejects the weapon "
         "statistics file.\n\n" +
         StatFindingsText(report, selection);
}

std::string AppliedAtText(const std::string& time, int appliesThisSession) {
  return "Applied at " + time + " (Apply " + std::to_string(appliesThisSession) +
         " since loadout started).";
}

std::string UnappliedText(const ModSelection& chosen, const ModSelection& applied,
                          const std::string& boxCaption) {
  // A few changes are named; more are counted.
  constexpr std::size_t kNamed = 4;
  std::vector<std::string> changed;
  for (const auto [slot, variant] : chosen.variants) {
    // Emptying a slot that was applied with a variant counts as a change, just as choosing another
    // variant does.
    if (variant != applied.Variant(slot)) {
      changed.push_back(std::to_string(slot) + ". " + std::string(SlotAt(slot).weapon));
    }
  }
  if (chosen.useModifiedWeapons != applied.useModifiedWeapons) changed.push_back(boxCaption);
  // The empty text tells the caller that nothing is pending, so it is returned before any wording
  // is added.
  if (changed.empty()) return {};
  // Before any Apply, or after a restore, a whole selection differs from nothing.
  if (applied.NoVariant() && changed.size() > kNamed) return "Nothing is applied yet.";
  // Reached with up to four changes even when nothing was applied before, so a first few choices
  // are still named. Six changes over an earlier Apply give four names and " and 2 more".
  std::string text = "Not applied yet: ";
  for (std::size_t i = 0; i < changed.size() && i < kNamed; ++i) {
    text += (i == 0 ? "" : ", ") + changed[i];
  }
  if (changed.size() > kNamed) text += " and " + std::to_string(changed.size() - kNamed) + " more";
  return text + ".";
}

// `unapplied` should not be empty, as it opens the question; `playing` only picks the closing
// sentence.
std::string ApplyFirstQuestion(const std::string& unapplied, bool playing) {
  return unapplied + "\n\n" +
         (playing ? "Apply before the game starts?" : "Apply before loadout closes?");
}

// Expects at least one edit, as the opening line counts them without checking. The bracket after
// each path holds the entry's `source`, and the closing question follows even when the list was
// cut.
std::string HandEditsQuestion(const std::string& modFolder, const std::vector<TouchedFile>& edits,
                              std::size_t maxLines) {
  std::string text = Counted(edits.size(), "file", "files") + " of " + modFolder + " " +
                     (edits.size() == 1 ? "was" : "were") +
                     " changed by hand since loadout wrote " + (edits.size() == 1 ? "it" : "them") +
                     ", and Apply replaces " + (edits.size() == 1 ? "it" : "them") + ":";
  for (std::size_t i = 0; i < edits.size() && i < maxLines; ++i) {
    text += "\n" + ShownModPath(edits[i].path) + " (" + edits[i].source + ")";
  }
  if (edits.size() > maxLines)
    text += "\n... and " + std::to_string(edits.size() - maxLines) + " more";
  return text + "\n\nEach is kept in the mod's history first: Undo gives it back. Apply?";
}

// Tells afterwards what HandEditsQuestion asks beforehand, with the same line format and cut. It
// returns nothing for an empty list, so AppliedDetailsText can leave the section out.
std::string ReplacedChangedText(const std::vector<TouchedFile>& files, std::size_t maxLines) {
  if (files.empty()) return {};
  std::string text = Counted(files.size(), "file", "files") +
                     " replaced (changed since it was written; kept in the history):";
  for (std::size_t i = 0; i < files.size() && i < maxLines; ++i) {
    text += "\n" + ShownModPath(files[i].path) + " (" + files[i].source + ")";
  }
  if (files.size() > maxLines)
    text += "\n... and " + std::to_string(files.size() - maxLines) + " more";
  return text;
}

}  // namespace loadout
