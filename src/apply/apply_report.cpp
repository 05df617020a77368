/*
 * Collects what an Apply comes across and counts it for the texts. Write outcomes pass through
 * Record and Fail into `written`, `failures` or a bare count, while Lacks fills a list per slot.
 * NoteSlotsWithoutVariant belongs after the last Lacks, since it empties the lists of slots that
 * have no variant.
 */
#include "apply/apply_report.h"

#include <algorithm>

#include "library/game_layout.h"

namespace loadout {

std::size_t ApplyReport::LackingCount() const {
  std::size_t count = 0;
  for (const auto [slot, files] : lacking) count += files.size();
  return count;
}

std::size_t ApplyReport::StatCount(bool errors) const {
  std::size_t count = 0;
  for (const auto [slot, findings] : statFindings) {
    for (const StatFinding& finding : findings) count += finding.error == errors ? 1 : 0;
  }
  return count;
}

std::size_t ApplyReport::PictureCount() const {
  std::size_t count = 0;
  for (const auto [slot, findings] : pictureFindings) count += findings.size();
  return count;
}

std::size_t ApplyReport::FileCount(bool stopping) const {
  std::size_t count = 0;
  for (const auto [slot, findings] : fileFindings) {
    for (const FileProblem& finding : findings) count += finding.stopsGame == stopping ? 1 : 0;
  }
  return count;
}

// Both are asked because a refusal may have another cause, such as a mod name that is no folder
// name.
bool ApplyReport::RefusedForGame() const {
  return Refused() && FileCount(true) > 0;
}

void ApplyReport::Record(const std::string& path, const platform::Result& result) {
  if (result.Done()) {
    written.push_back(path);
    return;
  }
  Fail(path, result.reason);
}

void ApplyReport::Fail(const std::string& path, const std::string& reason) {
  // Such a write is only counted and adds nothing to `failures`, which Succeeded looks at.
  // `modsFolderMissing` must be set before the first write fails, as entries already listed stay
  // listed.
  if (modsFolderMissing && IsInModsFolder(path)) {
    ++writesIntoMissingMods;
    return;
  }
  failures.push_back({path, reason});
}

void ApplyReport::Lacks(int slot, std::string_view tail, std::string_view why) {
  if (!tail.empty() && tail.front() == '\\') tail.remove_prefix(1);
  std::string entry(tail);
  if (!why.empty()) entry.append(" (").append(why).append(")");
  auto& files = lacking[slot];
  // The reason is part of the comparison, so one file noted with two different reasons gives two
  // entries.
  if (std::find(files.begin(), files.end(), entry) == files.end()) files.push_back(entry);
}

void ApplyReport::NoteSlotsWithoutVariant(const PerSlot<std::string>& variants) {
  // Emptied first, so that a second call does not list a slot twice.
  slotsWithoutVariant.clear();
  for (const auto [slot, variant] : variants) {
    if (!variant.empty()) continue;
    lacking[slot].clear();
    slotsWithoutVariant.push_back(slot);
  }
}

}  // namespace loadout
