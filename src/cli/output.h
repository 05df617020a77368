// What several commands print alike: a selection, what a clean Apply, restore or undo did with the
// mod's files, the failures, and the parts of their JSON documents. Paths are shown with the OS's
// own separator.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "apply/apply_input.h"
#include "apply/apply_report.h"
#include "history/cleanup.h"
#include "history/history_steps.h"
#include "library/failures.h"
#include "library/selection.h"

namespace loadout::cli {

using nlohmann::json;

// Indented; what is no UTF-8 (a game name is the bytes its file holds) is replaced.
void PrintJson(std::ostream& out, const json& document);

// SLOT<tab>WEAPON<tab>VARIANT per slot, then modified-weapons<tab>on|off.
void PrintSelection(std::ostream& out, const ModSelection& selection);
// One line per file kept because it was changed by hand, and with `verbose` per file removed or
// put back too: the word, the path and where the file came from.
void PrintCleanup(std::ostream& out, const Cleanup& cleanup, bool verbose);
// failed<tab>PATH<tab>REASON per failure.
void PrintFailures(std::ostream& out, const std::vector<WriteFailure>& failures);
// stats<tab>SLOT<tab>VARIANT<tab>error|warning<tab>MESSAGE per statistic the game would reject or
// misread.
void PrintStatFindings(std::ostream& out, const ApplyInput& input, const ApplyReport& report);
// picture<tab>SLOT<tab>VARIANT<tab>FILE<tab>WHY per picture the game cannot draw, then
// file<tab>… (or stops-game<tab>…) per other file the game cannot load, misreads or hangs on.
void PrintFileFindings(std::ostream& out, const ApplyInput& input, const ApplyReport& report);

json SelectionJson(const ModSelection& selection);
json FailuresJson(const std::vector<WriteFailure>& failures);
// Each file with where it came from.
json TouchedJson(const std::vector<TouchedFile>& files);
json CleanupJson(const Cleanup& cleanup);
json StepJson(const HistoryStep& step);
// A path, or null where there is none.
json PathOrNull(const std::string& path);
json ShownPaths(const std::vector<std::string>& paths);
json TextOrNull(const std::string& text);
// The part of the document that apply and check share.
json SelectionReportJson(const ApplyInput& input, const ApplyReport& report);

}  // namespace loadout::cli
