/*
 * Turns selections, cleanups, failures and findings into tab-separated lines on a stream, or into
 * JSON values handed back to the caller. Only PrintJson writes JSON; the other JSON functions
 * return pieces to be nested in a larger document. Reports carry slot numbers, so the weapon comes
 * from the slot table and the variant from the selection in the input, which must be the one the
 * report was made from.
 */
#include "cli/output.h"

#include "library/game_layout.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

// Gives one object per slot that lacks files. With nothing lacking the result is an empty array,
// not null, so a reader can loop over it without a test.
json LackingJson(const ApplyInput& input, const ApplyReport& report) {
  json lacking = json::array();
  for (const auto [slot, files] : report.lacking) {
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

// Flattens the findings of the slots into one array, so a slot with two findings yields two
// objects that repeat its slot, weapon and variant. The finding's line is used as an index into
// kStatRules and must lie within that table.
json StatFindingsJson(const ApplyInput& input, const ApplyReport& report) {
  json findings = json::array();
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
    slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}});
  }
  return slots;
}

}  // namespace

void PrintJson(std::ostream& out, const json& document) {
  // The arguments are an indent of two spaces and no escaping of non-ASCII characters. The replace
  // handler matters: the library's default one throws on invalid UTF-8, which would end the
  // command without its document.
  out << document.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

void PrintSelection(std::ostream& out, const ModSelection& selection) {
  for (const auto [slot, variant] : selection.variants) {
    out << slot << "\t" << SlotAt(slot).weapon << "\t" << variant << "\n";
  }
  out << "modified-weapons\t" << (selection.useModifiedWeapons ? "on" : "off") << "\n";
}

void PrintCleanup(std::ostream& out, const Cleanup& cleanup, bool verbose) {
  // Holds the addresses of the three lists, which avoids copying them and lets the loop tell the
  // groups apart.
  const std::pair<const char*, const std::vector<TouchedFile>*> groups[] = {
      {"removed", &cleanup.removed},
      {"put-back", &cleanup.putBack},
      {"kept", &cleanup.changedByHand}};
  for (const auto& [word, files] : groups) {
    // The kept group is recognised by its address, not its word, so the word can change without
    // affecting what a quiet run prints.
    if (!verbose && files != &cleanup.changedByHand) continue;
    for (const TouchedFile& file : *files) {
      out << word << "\t" << ShownPath(file.path) << "\t" << file.source << "\n";
    }
  }
}

void PrintFailures(std::ostream& out, const std::vector<WriteFailure>& failures) {
  for (const WriteFailure& failure : failures) {
    out << "failed\t" << ShownPath(failure.path) << "\t" << failure.reason << "\n";
  }
}

void PrintStatFindings(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
  for (const auto [slot, list] : report.statFindings) {
    for (const StatFinding& finding : list) {
      out << "stats\t" << slot << "\t" << input.selection.Variant(slot) << "\t"
          << (finding.error ? "error" : "warning") << "\t" << finding.message << "\n";
    }
  }
}

void PrintFileFindings(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
  for (const auto [slot, findings] : report.pictureFindings) {
    for (const PictureFinding& finding : findings) {
      out << "picture\t" << slot << "\t" << input.selection.Variant(slot) << "\t"
          << ShownPath(finding.file) << "\t" << finding.problem << "\n";
    }
  }
  for (const auto [slot, findings] : report.fileFindings) {
    // A finding that stops the game differs from the others only in the first column; the columns
    // after it are the same, so one parser can read both.
    for (const FileProblem& finding : findings) {
      out << (finding.stopsGame ? "stops-game\t" : "file\t") << slot << "\t"
          << input.selection.Variant(slot) << "\t" << finding.file << "\t" << finding.what << "\n";
    }
  }
}

json SelectionJson(const ModSelection& selection) {
  json slots = json::array();
  for (const auto [slot, variant] : selection.variants) {
    slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}, {"variant", variant}});
  }
  return slots;
}

json FailuresJson(const std::vector<WriteFailure>& failures) {
  json list = json::array();
  for (const WriteFailure& failure : failures) {
    // The list is an array, so this braced pair of pairs is appended as one object with the keys
    // path and reason.
    list.push_back({{"path", ShownPath(failure.path)}, {"reason", failure.reason}});
  }
  return list;
}

json TouchedJson(const std::vector<TouchedFile>& files) {
  json entries = json::array();
  for (const TouchedFile& file : files) {
    entries.push_back({{"path", ShownPath(file.path)}, {"source", file.source}});
  }
  return entries;
}

json CleanupJson(const Cleanup& cleanup) {
  // The JSON library makes an object of a braced list when each element is a pair that starts with
  // a string. An element of another shape would turn the whole value into an array.
  return {{"removed", TouchedJson(cleanup.removed)},
          {"putBack", TouchedJson(cleanup.putBack)},
          {"keptChanged", TouchedJson(cleanup.changedByHand)}};
}

json StepJson(const HistoryStep& step) {
  // The cast gives the JSON library a plain integer, whatever type the time has in HistoryStep.
  return {{"step", step.number},
          {"kind", step.kind},
          {"when", static_cast<long long>(step.when)},
          {"finished", step.finished},
          {"filesKept", step.filesKept},
          {"bytesKept", step.bytesKept}};
}

json PathOrNull(const std::string& path) {
  // Both arms are wrapped in json because the conditional operator needs one common type.
  return path.empty() ? json(nullptr) : json(ShownPath(path));
}

json ShownPaths(const std::vector<std::string>& paths) {
  json shown = json::array();
  for (const std::string& path : paths) shown.push_back(ShownPath(path));
  return shown;
}

json TextOrNull(const std::string& text) {
  return text.empty() ? json(nullptr) : json(text);
}

json SelectionReportJson(const ApplyInput& input, const ApplyReport& report) {
  // Returned rather than printed, so that a caller can add keys of its own first. A refusal is
  // null when there was none, while the lists are arrays even when empty.
  return {
      {"modName", input.modName.Text()},
      {"modFolder", ShownPath(ModOutputDir(input.modName.Text()))},
      {"refusal", report.Refused() ? json(report.refusal) : json(nullptr)},
      {"lacking", LackingJson(input, report)},
      {"slotsWithoutVariant", SlotsWithoutVariantJson(report)},
      {"statistics", StatFindingsJson(input, report)},
  };
}

}  // namespace loadout::cli
