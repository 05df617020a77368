/*
 * Finds, sizes up and drops the numbered step folders kept for a mod. The folder names on disk are
 * the list of steps: their numbers are gathered and sorted, and each folder's path is rebuilt from
 * its number. Reading parses each step's index and adds up the kept files that can still be read,
 * passing over a step whose index cannot be.
 */
#include "history/history_steps.h"

#include <algorithm>

#include "history/history_index.h"
#include "history/mod_record.h"
#include "history/record_fields.h"
#include "library/game_layout.h"

namespace loadout {

namespace history {

std::string StepFolder(const std::string& modName, int number) {
  return HistoryFolder(modName) + "\\" + std::to_string(number);
}

std::string KeptName(const std::string& step, int entry) {
  return step + "\\" + std::to_string(entry);
}

std::vector<int> StepNumbers(platform::Files& files, const std::string& modName) {
  // Past this, a folder's name is none of loadout's: the next step's number always fits.
  constexpr int kLastStepNumber = 999999999;
  std::vector<int> numbers;
  for (const platform::DirEntry& entry : files.List(HistoryFolder(modName)).entries) {
    int number = 0;
    // A leading zero is refused because the path is rebuilt from the number: "007" would parse as
    // 7 and lead to the folder "7" instead.
    if (entry.isFolder && ParseNumber(entry.name, number) && number > 0 &&
        number <= kLastStepNumber && entry.name[0] != '0') {
      numbers.push_back(number);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

void DropStep(platform::Files& files, const std::string& step,
              std::vector<WriteFailure>& failures) {
  const platform::Result index = files.Remove(step + kIndexName);
  // An absent index is no failure, so a drop that stopped part-way can be finished. Any other
  // failure returns before the kept files are touched.
  if (!index.Done() && !index.Absent()) {
    failures.push_back({step + kIndexName, index.reason});
    return;
  }
  const platform::Result removed = files.RemoveTree(step);
  if (!removed.Done() && !removed.Absent()) failures.push_back({step, removed.reason});
}

}  // namespace history

using namespace history;

std::string HistoryFolder(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".history";
}

void DropHistory(platform::Files& files, const std::string& modName,
                 std::vector<WriteFailure>& failures) {
  if (!files.IsFolder(HistoryFolder(modName))) return;
  for (const int number : StepNumbers(files, modName)) {
    DropStep(files, StepFolder(modName, number), failures);
  }
  files.RemoveFolder(HistoryFolder(modName));
}

std::vector<HistoryStep> ReadHistory(platform::Files& files, const std::string& modName,
                                     const std::string& selection) {
  std::vector<HistoryStep> steps;
  for (const int number : StepNumbers(files, modName)) {
    Index index;
    if (!ReadIndex(files, modName, selection, number, index)) continue;
    for (const auto& [entry, file] : index.entries) {
      platform::FileFingerprint kept;
      // ReadFingerprint reads the whole file, so listing the history costs as much as reading all
      // it kept. A kept file that is gone or unreadable is left out of both totals.
      if ((file.before == Before::kKept || file.before == Before::kSwapped) &&
          ReadFingerprint(files, KeptName(StepFolder(modName, number), entry), kept).Done()) {
        ++index.step.filesKept;
        index.step.bytesKept += kept.size;
      }
    }
    steps.push_back(index.step);
  }
  return steps;
}

}  // namespace loadout
