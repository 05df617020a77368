#include "cli/report_output.h"

#include <nlohmann/json.hpp>

#include "assembly/report_text.h"

namespace loadout::cli {

namespace {

using nlohmann::json;
using platform::ShownPath;

constexpr char kNoVariantChosen[] = "(no variant chosen)";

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

// One line per statistic the game would reject or misread.
void PrintStatFindings(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
  for (const auto [slot, list] : report.statFindings) {
    for (const StatFinding& finding : list) {
      out << "stats\t" << slot << "\t" << input.selection.Variant(slot) << "\t"
          << (finding.error ? "error" : "warning") << "\t" << finding.message << "\n";
    }
  }
}

json SlotsWithoutVariantJson(const ApplyReport& report) {
  json slots = json::array();
  for (const int slot : report.slotsWithoutVariant) {
    slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}});
  }
  return slots;
}

// The part of the document that apply and check share.
json CommonJson(const ApplyInput& input, const ApplyReport& report) {
  return {
      {"modName", input.modName.Text()},
      {"modFolder", ShownPath(ModOutputDir(input.modName.Text()))},
      {"refusal", report.Refused() ? json(report.refusal) : json(nullptr)},
      {"lacking", LackingJson(input, report)},
      {"slotsWithoutVariant", SlotsWithoutVariantJson(report)},
      {"statistics", StatFindingsJson(input, report)},
  };
}

}  // namespace

void PrintJson(std::ostream& out, const nlohmann::json& document) {
  // Names are bytes in the system's code page; replace what is not UTF-8 rather than fail.
  out << document.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

void PrintCleanup(std::ostream& out, const Cleanup& cleanup) {
  const std::pair<const char*, const std::vector<TouchedFile>*> groups[] = {
      {"removed", &cleanup.removed},
      {"put-back", &cleanup.putBack},
      {"kept", &cleanup.keptChanged}};
  for (const auto& [word, files] : groups) {
    for (const TouchedFile& file : *files) {
      out << word << "\t" << ShownPath(file.path) << "\t" << file.source << "\n";
    }
  }
}

json CleanupJson(const Cleanup& cleanup) {
  const auto list = [](const std::vector<TouchedFile>& files) {
    json entries = json::array();
    for (const TouchedFile& file : files) {
      entries.push_back({{"path", ShownPath(file.path)}, {"source", file.source}});
    }
    return entries;
  };
  return {{"removed", list(cleanup.removed)},
          {"putBack", list(cleanup.putBack)},
          {"keptChanged", list(cleanup.keptChanged)}};
}

void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                 bool verbose) {
  const std::string modFolder = ShownPath(ModOutputDir(input.modName.Text()));
  out << (report.modsFolderMissing ? "Not applied to " : "Applied to ") << modFolder << ": "
      << Counted(report.written.size(), "file", "files") << " written, "
      << Counted(report.LackingCount(), "file", "files") << " the chosen variants lack, ";
  if (!report.slotsWithoutVariant.empty()) {
    out << Counted(report.slotsWithoutVariant.size(), "slot", "slots")
        << " with no variant chosen, ";
  }
  if (const std::size_t errors = report.StatCount(true), warnings = report.StatCount(false);
      errors + warnings > 0) {
    out << Counted(errors, "statistic", "statistics") << " the game rejects, " << warnings
        << " it misreads, ";
  }
  if (input.clean) out << CleanupSummary(report.cleanup, CleanupKind::kCleanApply) << ", ";
  out << Counted(report.failures.size(), "failure", "failures") << "\n";
  PrintStatFindings(out, input, report);
  PrintCleanup(out, report.cleanup);
  for (const WriteFailure& failure : report.failures) {
    out << "failed\t" << ShownPath(failure.path) << "\t" << failure.reason << "\n";
  }
  if (!verbose) return;
  for (const int slot : report.slotsWithoutVariant) {
    out << "lacks\t" << slot << "\t\t" << kNoVariantChosen << "\n";
  }
  for (const auto [slot, files] : report.lacking) {
    for (const std::string& file : files) {
      out << "lacks\t" << slot << "\t" << input.selection.Variant(slot) << "\t" << ShownPath(file)
          << "\n";
    }
  }
}

void PrintReportJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
  json failures = json::array();
  for (const WriteFailure& failure : report.failures) {
    failures.push_back({{"path", ShownPath(failure.path)}, {"reason", failure.reason}});
  }
  json written = json::array();
  for (const std::string& path : report.written) written.push_back(ShownPath(path));
  json document = CommonJson(input, report);
  document.update({
      {"succeeded", report.Succeeded()},
      {"modsFolderMissing", report.modsFolderMissing},
      {"counts",
       {{"written", report.written.size()},
        {"lacking", report.LackingCount()},
        {"slotsWithoutVariant", report.slotsWithoutVariant.size()},
        {"failures", report.failures.size()}}},
      {"written", written},
      {"clean", input.clean},
      {"cleanup", CleanupJson(report.cleanup)},
      {"failures", failures},
  });
  PrintJson(out, document);
}

void PrintCheck(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                bool modFolderPresent, bool longForm) {
  const auto slotColumns = [&](int slot) {
    out << slot << "\t";
    if (longForm) out << SlotAt(slot).weapon << "\t";
  };
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (input.selection.Variant(slot).empty()) {
      slotColumns(slot);
      out << "\t" << kNoVariantChosen << "\n";
      continue;
    }
    for (const std::string& file : report.lacking[slot]) {
      slotColumns(slot);
      out << input.selection.Variant(slot) << "\t" << ShownPath(file) << "\n";
    }
  }
  PrintStatFindings(out, input, report);
  out << "mod-folder\t" << ShownPath(ModOutputDir(input.modName.Text())) << "\t"
      << (modFolderPresent ? "present" : "absent") << "\n";
}

void PrintCheckJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                    bool modFolderPresent) {
  json document = CommonJson(input, report);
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

}  // namespace loadout::cli
