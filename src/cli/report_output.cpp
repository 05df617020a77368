/*
 * Writes the outcome of each command as one JSON document. Each public function gathers its arrays
 * first, builds the whole document and passes it to PrintJson once, so the stream receives a
 * single value. Apply and check start from CommonJson and add their own keys, while the other
 * commands build theirs directly. Absent single values become null and absent items an empty
 * array, which lets a reader rely on the keys being there whatever the outcome.
 */
#include "cli/report_output.h"

#include "assembly/import.h"

#include <nlohmann/json.hpp>

#include "assembly/report_text.h"
#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using nlohmann::json;
using platform::ShownPath;

// Joins two sources: the report knows which files each slot lacks, the input which variant was
// chosen for it. They must belong to the same run, or files would be listed under the wrong
// variant.
json LackingJson(const ApplyInput& input, const ApplyReport& report) {
  json lacking = json::array();
  for (const auto [slot, files] : report.lacking) {
    // Leaves out slots that lack nothing, so the length of the array is the number of incomplete
    // slots, not of files.
    if (files.empty()) continue;
    json shown = json::array();
    for (const std::string& file : files) shown.push_back(ShownPath(file));
    lacking.push_back({{"slot", slot},
                       {"weapon", SlotAt(slot).weapon},
                       {"variant", input.selection.Variant(slot)},
                       {"files", shown}});
  }
  return lacking;
}

json StatFindingsJson(const ApplyInput& input, const ApplyReport& report) {
  json findings = json::array();
  // One object per finding, not per slot: two bad values in slot 4 give two objects with slot 4.
  // The key is looked up in kStatRules by the finding's line, so the order of that table and the
  // numbering of lines must stay in step.
  for (const auto [slot, list] : report.statFindings) {
    for (const StatFinding& finding : list) {
      findings.push_back({{"slot", slot},
                          {"weapon", SlotAt(slot).weapon},
                          {"variant", input.selection.Variant(slot)},
                          {"key", kStatRules[finding.line].key},
                          {"value", finding.value},
                          {"severity", finding.error ? "error" : "warning"},
                          {"message", finding.message}});
    }
  }
  return findings;
}

json SlotsWithoutVariantJson(const ApplyReport& report) {
  json slots = json::array();
  for (const int slot : report.slotsWithoutVariant) {
    // There is no variant key, since these slots have none chosen.
    slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}});
  }
  return slots;
}

// The part of the document that apply and check share.
json CommonJson(const ApplyInput& input, const ApplyReport& report) {
  // Each element is a pair starting with a string, which is what makes the JSON library build an
  // object here. The value is returned so that PrintReportJson and PrintCheckJson can merge
  // further keys into it; a key they repeat would replace the one set here.
  return {
      {"modName", input.modName.Text()},
      {"modFolder", ShownPath(ModOutputDir(input.modName.Text()))},
      {"refusal", report.Refused() ? json(report.refusal) : json(nullptr)},
      {"lacking", LackingJson(input, report)},
      {"slotsWithoutVariant", SlotsWithoutVariantJson(report)},
      {"statistics", StatFindingsJson(input, report)},
  };
}

json TouchedJson(const std::vector<TouchedFile>& files) {
  json entries = json::array();
  for (const TouchedFile& file : files) {
    entries.push_back({{"path", ShownPath(file.path)}, {"source", file.source}});
  }
  return entries;
}

json CleanupJson(const Cleanup& cleanup) {
  // Unlike the plain lines, which hide two of these lists unless verbose is on, the document
  // carries all three.
  return {{"removed", TouchedJson(cleanup.removed)},
          {"putBack", TouchedJson(cleanup.putBack)},
          {"keptChanged", TouchedJson(cleanup.keptChanged)}};
}

json StepJson(const HistoryStep& step) {
  // Used for the history in a status and for the step an undo took back, so a change of keys shows
  // in both documents. The time is cast to give the JSON library a plain integer.
  return {{"step", step.number},
          {"kind", step.kind},
          {"when", static_cast<long long>(step.when)},
          {"finished", step.finished},
          {"filesKept", step.filesKept},
          {"bytesKept", step.bytesKept}};
}

// Paths are UTF-8, but a game name is the bytes its file holds: what is no UTF-8 is replaced.
void PrintJson(std::ostream& out, const nlohmann::json& document) {
  // Without the replace handler the library would throw on bytes that are not UTF-8. Passing false
  // leaves valid non-ASCII text unescaped.
  out << document.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

json SelectionJson(const ModSelection& selection) {
  json slots = json::array();
  for (const auto [slot, variant] : selection.variants) {
    slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}, {"variant", variant}});
  }
  return slots;
}

json FailuresJson(const std::vector<WriteFailure>& failures) {
  // Stays an empty array when nothing failed, so its length can be compared with the failure count
  // in the apply document.
  json list = json::array();
  for (const WriteFailure& failure : failures) {
    list.push_back({{"path", ShownPath(failure.path)}, {"reason", failure.reason}});
  }
  return list;
}

}  // namespace

void PrintVariantListsJson(std::ostream& out, const VariantLists& lists,
                           const std::vector<CaseClash>& clashes) {
  json slots = json::array();
  // A slot with no names still gets an entry, with an empty list, whereas PrintVariantLists prints
  // nothing for it.
  for (const auto [slot, names] : lists) {
    slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}, {"variants", names}});
  }
  json clashing = json::array();
  for (const CaseClash& clash : clashes) {
    clashing.push_back({{"slot", clash.slot}, {"names", clash.names}});
  }
  PrintJson(out, {{"slots", slots}, {"caseClashes", clashing}});
}

void PrintSelectionJson(std::ostream& out, const ModSelection& selection) {
  PrintJson(out, {{"slots", SelectionJson(selection)},
                  {"modifiedWeapons", selection.useModifiedWeapons}});
}

void PrintReportJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
  json written = json::array();
  for (const std::string& path : report.written) written.push_back(ShownPath(path));
  json document = CommonJson(input, report);
  // Adds to the shared document. None of these top-level names occurs in CommonJson, so nothing is
  // overwritten. The names lacking and slotsWithoutVariant do come back inside counts, but there
  // they are numbers, and at the top they are lists.
  document.update({
      {"succeeded", report.Succeeded()},
      {"modsFolderMissing", report.modsFolderMissing},
      {"counts",
       {{"written", report.written.size()},
        {"lacking", report.LackingCount()},
        {"slotsWithoutVariant", report.slotsWithoutVariant.size()},
        {"statisticErrors", report.StatCount(true)},
        {"statisticWarnings", report.StatCount(false)},
        {"failures", report.failures.size()}}},
      {"written", written},
      {"clean", input.clean},
      {"recordSetAside",
       report.recordSetAside.empty() ? json(nullptr) : json(ShownPath(report.recordSetAside))},
      {"cleanup", CleanupJson(report.cleanup)},
      {"replacedChanged", TouchedJson(report.replacedChanged)},
      {"failures", FailuresJson(report.failures)},
  });
  PrintJson(out, document);
}

void PrintCheckJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                    bool modFolderPresent) {
  json document = CommonJson(input, report);
  // Complete needs four things: no refusal, no lacking file, no slot without a variant and no
  // statistic error. Warnings do not count against it: with three warnings and nothing else,
  // complete is true and statisticWarnings is 3.
  document.update({
      {"complete", !report.Refused() && report.LackingCount() == 0 &&
                       report.slotsWithoutVariant.empty() && report.StatCount(true) == 0},
      {"modFolderPresent", modFolderPresent},
      {"counts",
       {{"lacking", report.LackingCount()},
        {"slotsWithoutVariant", report.slotsWithoutVariant.size()},
        {"statisticErrors", report.StatCount(true)},
        {"statisticWarnings", report.StatCount(false)}}},
  });
  PrintJson(out, document);
}

void PrintRestoreJson(std::ostream& out, const CheckedModName& modName,
                      const RestoreReport& report) {
  // There is no early return as in PrintRestore: a refusal or an unknown mod still gives the full
  // document, and the reader tells the cases apart by refusal, nothingKnown and succeeded.
  PrintJson(out, {{"modName", modName.Text()},
                  {"modFolder", ShownPath(ModOutputDir(modName.Text()))},
                  {"refusal", report.refusal.empty() ? json(nullptr) : json(report.refusal)},
                  {"nothingKnown", report.nothingKnown},
                  {"succeeded", report.Succeeded()},
                  {"foldersRemoved", report.foldersRemoved},
                  {"recordKept", report.recordKept},
                  {"recordSetAside", report.recordSetAside.empty()
                                         ? json(nullptr)
                                         : json(ShownPath(report.recordSetAside))},
                  {"cleanup", CleanupJson(report.cleanup)},
                  {"failures", FailuresJson(report.failures)}});
}

void PrintStatusJson(std::ostream& out, const std::string& modName, const ModStatus& status) {
  const ModRecord& record = status.record;
  // The same test as in PrintStatus: a record counts as known once at least one apply is in it.
  const bool known = record.applies > 0;
  json history = json::array();
  for (const HistoryStep& step : status.history) history.push_back(StepJson(step));
  json left = json::array();
  for (const LeftFile& file : status.left) {
    // A source above zero is a slot number; for any other source the slot is null. The source key
    // holds words in both cases, so a program should go by slot and a person by source.
    left.push_back({{"path", ShownPath(file.path)},
                    {"source", SourceWords(file.file.source, file.file.variant)},
                    {"slot", file.file.source > 0 ? json(file.file.source) : json(nullptr)},
                    {"variant", file.file.variant},
                    {"changed", file.changed}});
  }
  // Without a record, lastApplied is an empty array rather than null. The modifiedWeapons value is
  // written regardless, so it means something only when recorded is true.
  PrintJson(out, {{"modFolder", ShownPath(ModOutputDir(modName))},
                  {"recorded", known},
                  {"applies", record.applies},
                  {"lastApplied", known ? SelectionJson(record.lastApplied) : json::array()},
                  {"modifiedWeapons", record.lastApplied.useModifiedWeapons},
                  {"refusedEntries", record.refusedEntries},
                  {"left", left},
                  {"history", history}});
}

void PrintUndoJson(std::ostream& out, const CheckedModName& modName, const UndoReport& report) {
  // The step is null when there was nothing to undo or the undo was refused, as the report's step
  // then describes no undone work. The remaining keys are written in each case.
  PrintJson(out, {{"modName", modName.Text()},
                  {"modFolder", ShownPath(ModOutputDir(modName.Text()))},
                  {"refusal", report.refusal.empty() ? json(nullptr) : json(report.refusal)},
                  {"nothingToUndo", report.nothingToUndo},
                  {"succeeded", report.Succeeded()},
                  {"step", report.nothingToUndo || !report.refusal.empty() ? json(nullptr)
                                                                           : StepJson(report.step)},
                  {"stepsLeft", report.stepsLeft},
                  {"cleanup", CleanupJson(report.cleanup)},
                  {"failures", FailuresJson(report.failures)}});
}

void PrintImportJson(std::ostream& out, const std::string& variant, bool dryRun,
                     const ImportReport& report) {
  json slots = json::array();
  for (const auto [slot, result] : report.bySlot) {
    // Drops a slot only if all three hold: not made, no reason given, and not shared with another
    // slot. A slot that failed with a reason therefore stays visible. Zero in sharedWith means
    // none, which works because slots are numbered from 1.
    if (!result.made && result.notMade.empty() && result.sharedWith == 0) continue;
    // Cuts the first character off each tail before showing it, so "/a/b" is handled as "a/b". A
    // tail must not be empty, because substr(1) throws on an empty string.
    const auto shown = [](const std::vector<std::string>& tails) {
      json list = json::array();
      for (const std::string& tail : tails) list.push_back(ShownPath(tail.substr(1)));
      return list;
    };
    // The taken and missing lists go through the lambda above, but skipped is written as the
    // report holds it, without cutting or path conversion.
    slots.push_back(
        {{"slot", slot},
         {"made", result.made},
         {"notMade", result.notMade.empty() ? json(nullptr) : json(result.notMade)},
         {"replaced", result.replaced},
         {"sharedWith", result.sharedWith == 0 ? json(nullptr) : json(result.sharedWith)},
         {"taken", shown(result.taken)},
         {"missing", shown(result.missing)},
         {"skipped", result.skipped},
         {"statsTaken", result.statsTaken},
         {"statsMissing", result.statsMissing.empty() ? json(nullptr) : json(result.statsMissing)},
         {"nameTaken", result.nameTaken}});
  }
  json unclaimed = json::array();
  // Files no slot claimed belong to the import as a whole, so they stand beside the slots, cut in
  // the same way and with the same need for a non-empty tail.
  for (const std::string& tail : report.unclaimed) unclaimed.push_back(ShownPath(tail.substr(1)));
  // A dry run produces the same keys as a real one, so a reader must look at dryRun before taking
  // made as work done on disk. At this level made is a count, while in a slot's entry it concerns
  // that slot alone.
  PrintJson(out, {{"variant", variant},
                  {"dryRun", dryRun},
                  {"refusal", report.refusal.empty() ? json(nullptr) : json(report.refusal)},
                  {"succeeded", report.Succeeded()},
                  {"made", report.MadeCount()},
                  {"slots", slots},
                  {"unclaimed", unclaimed},
                  {"failures", FailuresJson(report.failures)}});
}

void PrintLibraryCheckJson(std::ostream& out, const LibraryCheckReport& report) {
  json findings = json::array();
  for (const LibraryFinding& finding : report.findings) {
    // Wraps both results in json, since null and a string have no common type otherwise.
    const auto orNull = [](const std::string& text) {
      return text.empty() ? json(nullptr) : json(text);
    };
    // Slot 0 marks a finding that belongs to no slot and becomes null. The text key repeats the
    // finding as one ready line from FindingLine, for readers that do not want to join the
    // separate parts.
    findings.push_back({{"severity", finding.error ? "error" : "warning"},
                        {"slot", finding.slot == 0 ? json(nullptr) : json(finding.slot)},
                        {"folder", orNull(finding.folder)},
                        {"variant", orNull(finding.variant)},
                        {"file", orNull(ShownPath(finding.file))},
                        {"what", finding.what},
                        {"todo", finding.todo},
                        {"text", FindingLine(finding)}});
  }
  // Count(true) takes the errors and Count(false) the warnings, matching the severity given to
  // each finding above.
  PrintJson(out, {{"variants", report.variants},
                  {"errors", report.Count(true)},
                  {"warnings", report.Count(false)},
                  {"findings", findings}});
}

}  // namespace loadout::cli
