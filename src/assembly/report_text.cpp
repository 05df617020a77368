#include "assembly/report_text.h"

namespace loadout {

namespace {

void AppendMore(std::string& text, std::size_t more) {
  if (more > 0) text += "\n... and " + std::to_string(more) + " more";
}

}  // namespace

std::string RefusalText(const ApplyReport& report) {
  return report.refusal + " Nothing was written.";
}

std::string LackingText(const ApplyReport& report, const ModSelection& selection,
                        std::size_t maxFiles) {
  const std::size_t count = report.LackingCount();
  if (count == 0) return "The chosen variants hold every file.";
  std::string text = "The chosen variants lack " + std::to_string(count) +
                     " files; the mod keeps an earlier copy of each, or none:";
  std::size_t shown = 0;
  for (const auto [slot, files] : report.lacking) {
    for (const std::string& file : files) {
      if (shown == maxFiles) break;
      text +=
          "\n" + std::string(SlotAt(slot).weapon) + " (" + selection.Variant(slot) + "): " + file;
      ++shown;
    }
  }
  AppendMore(text, count - shown);
  return text;
}

std::string FailuresText(const ApplyReport& report, std::size_t maxFailures) {
  std::string text = "Apply could not write everything:";
  std::size_t shown = 0;
  for (const WriteFailure& failure : report.failures) {
    if (shown == maxFailures) break;
    text += "\n" + failure.path + ": " + failure.reason;
    ++shown;
  }
  AppendMore(text, report.failures.size() - shown);
  return text;
}

}  // namespace loadout
