#include "cli/report_output.h"

#include <nlohmann/json.hpp>

namespace loadout::cli {

void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                 bool verbose) {
  out << "Applied to " << ModOutputDir(input.modName.Text()) << ": " << report.written.size()
      << " files written, " << report.LackingCount() << " files the chosen variants lack, "
      << report.failures.size() << (report.failures.size() == 1 ? " failure" : " failures") << "\n";
  for (const WriteFailure& failure : report.failures) {
    out << "failed\t" << failure.path << "\t" << failure.reason << "\n";
  }
  if (!verbose) return;
  for (const auto [slot, files] : report.lacking) {
    for (const std::string& file : files) {
      out << "lacks\t" << slot << "\t" << input.selection.Variant(slot) << "\t" << file << "\n";
    }
  }
}

void PrintReportJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report) {
  using nlohmann::json;
  json lacking = json::array();
  for (const auto [slot, files] : report.lacking) {
    if (files.empty()) continue;
    lacking.push_back({{"slot", slot},
                       {"weapon", SlotAt(slot).weapon},
                       {"variant", input.selection.Variant(slot)},
                       {"files", files}});
  }
  json failures = json::array();
  for (const WriteFailure& failure : report.failures) {
    failures.push_back({{"path", failure.path}, {"reason", failure.reason}});
  }
  const json document = {
      {"modName", input.modName.Text()},
      {"modFolder", ModOutputDir(input.modName.Text())},
      {"refusal", report.Refused() ? json(report.refusal) : json(nullptr)},
      {"succeeded", report.Succeeded()},
      {"modsFolderMissing", report.modsFolderMissing},
      {"counts",
       {{"written", report.written.size()},
        {"lacking", report.LackingCount()},
        {"failures", report.failures.size()}}},
      {"written", report.written},
      {"lacking", lacking},
      {"failures", failures},
  };
  // Names are bytes in the system's code page; replace what is not UTF-8 rather than fail.
  out << document.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

}  // namespace loadout::cli
