// An Apply in words for people, as the window shows it and the command line tool prints it.
// Names and paths are UTF-8; a game name is the bytes its file holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "apply/apply_input.h"
#include "apply/apply_report.h"
#include "library/stat_rules.h"

namespace loadout {

// One line per finding: "BulletStyle "15": the game knows bullet styles 1 to 14"; with a
// `lead`, each line starts with it and says whether the game rejects or misreads the value.
std::string FindingsText(const std::vector<StatFinding>& findings, const std::string& lead = {});

// The statistics the game would reject or misread, one line each after the slot and variant;
// empty when there are none.
std::string StatFindingsText(const ApplyReport& report, const ModSelection& selection);

// The files of the chosen variants the game hangs or stops on (`stopping`), or the others, one
// line each after the slot and variant; empty when there are none.
std::string FileFindingsText(const ApplyReport& report, const ModSelection& selection,
                             bool stopping);

// Why an Apply refused a selection whose files the game would hang or stop on.
std::string GameStoppingFilesText(const ApplyReport& report, const ModSelection& selection);

// "not read by the open-source game, so left out of its archive: weapons-gfx/fire2.bmp, …";
// empty when the open line's Apply left nothing out.
std::string NotReadByOpenGameText(const ApplyReport& report);

// Said when the open line's server had no statistics file of its own; empty otherwise.
std::string ServerFileText(const ApplyReport& report);

// Why nothing was written, for a refused Apply.
std::string RefusalText(const ApplyReport& report);

// Why Apply was not run: the slots whose names no variant has (SelectionRefusal).
std::string UnofferedVariantsText(const std::string& refusal);

// The files the chosen variants lack after a line that counts them: first the slots with no
// variant chosen, then, per slot, "Weapon (variant), N files:" and its files indented; at most
// `maxFileLines` files, then how many more.
// `clean`: the Apply removed what earlier variants left, and the heading says so; on the open
// line the game takes each lacking file from its base content, and the heading says that.
std::string LackingText(const ApplyReport& report, const ModSelection& selection,
                        std::size_t maxFileLines, bool clean = false,
                        GameLine line = GameLine::kClassic);

// The files in another letter case beside the open line's two, which the game does not read;
// empty when there are none.
std::string UnreadSpellingsText(const ApplyReport& report);

// What the window tells of an Apply that wrote everything, below the time it ran: the files the
// chosen variants lack (at most `maxFileLines`), the statistics findings, and for a clean Apply
// what it removed, put back or kept.
std::string AppliedDetailsText(const ApplyReport& report, const ApplyInput& input,
                               std::size_t maxFileLines);

// An Apply at a glance, one line per slot with something to say ("3. Ak-74 (Desert): 2 files
// lacking, 1 statistic the game rejects"), the slots with no variant, and for a clean Apply what
// it removed, put back or kept: at most 20 lines, short enough for a tooltip.
std::string AppliedSummaryText(const ApplyReport& report, const ApplyInput& input);

// The warning after an Apply that wrote statistics the game rejects: which weapons, and what the
// game says; empty when there are none.
std::string StatRejectedText(const ApplyReport& report, const ModSelection& selection);

// "Applied at 10:42:13 (Apply 2 since loadout started)."
std::string AppliedAtText(const std::string& time, int appliesThisSession);

// Which slots, and whether the weapon lists box (`boxCaption`), differ from what was applied last;
// empty when nothing does, and that nothing is applied where nothing was.
std::string UnappliedText(const ModSelection& chosen, const ModSelection& applied,
                          const std::string& boxCaption);

// Asked before an Apply replaces files changed by hand since loadout wrote them (`edits`).
std::string HandEditsQuestion(const std::string& modFolder, const std::vector<TouchedFile>& edits,
                              std::size_t maxLines);

// The mod's own files an Apply replaced and kept aside.
std::string OwnFilesKeptText(const ApplyReport& report, std::size_t maxLines);

// The files an Apply replaced that had changed since loadout wrote them; empty when none.
std::string ReplacedChangedText(const std::vector<TouchedFile>& files, std::size_t maxLines);

// Asked before Close or Play drop changes not applied yet (`unapplied`: UnappliedText).
std::string ApplyFirstQuestion(const std::string& unapplied, bool playing);

}  // namespace loadout
