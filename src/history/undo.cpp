// Taking back the mod's last step: what it made goes, what it replaced or removed comes back.
#include "history/undo.h"

#include <algorithm>
#include <map>

#include "history/history_index.h"
#include "history/mod_lock.h"
#include "history/mod_record.h"
#include "library/game_layout.h"
#include "library/install_layout.h"

namespace loadout {

using namespace history;

namespace {

// The steps kept for the mod with an index; what a step dropped part-way left goes first: it was
// undone, or never began.
std::vector<int> StepsToUndo(platform::Files& files, const std::string& name, UndoReport& report) {
  std::vector<int> numbers = StepNumbers(files, name);
  while (!numbers.empty() && !files.IsFile(StepFolder(name, numbers.back()) + kIndexName)) {
    DropStep(files, StepFolder(name, numbers.back()), report.failures);
    numbers.pop_back();
  }
  return numbers;
}

// Folders the step removed come back first, so that their files can.
void MakeRemovedFolders(platform::Files& files, std::vector<std::string> folders,
                        UndoReport& report) {
  std::sort(folders.begin(), folders.end());
  for (const std::string& folder : folders) {
    const platform::Result made = files.MakeFolder(folder);
    if (!made.Done()) report.failures.push_back({folder, made.reason});
  }
}

// Folders the step made go once empty, deepest first; one that holds someone else's files stays,
// and is theirs.
void RemoveMadeFolders(platform::Files& files, std::vector<std::string> folders,
                       UndoReport& report) {
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : folders) {
    if (!platform::IsEmptyFolder(files, folder)) continue;
    const platform::Result removed = files.RemoveFolder(folder);
    if (!removed.Done()) report.failures.push_back({folder, removed.reason});
  }
}

// Takes back an entry of the step: what it made goes, what it replaced or removed comes back
// from `kept`, unless the file changed since.
void UndoEntry(platform::Files& files, const std::string& kept, const Entry& file,
               const TouchedFile& touched, UndoReport& report) {
  platform::FileFingerprint now;
  const platform::Result read = ReadFingerprint(files, file.path, now);
  if (!read.Done() && !read.Absent()) {
    report.failures.push_back({file.path, "cannot tell whether it changed: " + read.reason});
    return;
  }
  platform::FileFingerprint before;
  const bool keeps = file.before == Before::kKept || file.before == Before::kSwapped;
  const bool keptThere = keeps && ReadFingerprint(files, kept, before).Done();
  // Already as before the step: a second undo, or a write the step never made.
  if ((file.before == Before::kNew && read.Absent()) ||
      (keptThere && read.Done() && now == before) || (keeps && !keptThere)) {
    return;
  }
  // A trade of places the step did not live to note: made if the file holds the incoming bytes,
  // never made if the kept one still does; otherwise the file is not taken from.
  if (file.before == Before::kSwapped && !file.afterKnown &&
      !(read.Done() && now == file.incoming)) {
    if (before != file.incoming) report.cleanup.changedByHand.push_back(touched);
    return;
  }
  // Without a last state the step ended before it knew it: what is there is its own.
  const bool asAfter =
      !file.afterKnown || (file.afterPresent ? read.Done() && now == file.after : read.Absent());
  if (!asAfter) {
    report.cleanup.changedByHand.push_back(touched);
    return;
  }
  platform::Result result;
  if (file.before == Before::kLink) {
    result = platform::Result::Fail("it was a link before: loadout keeps no link");
  } else if (keptThere) {
    result = files.Rename(kept, file.path);
    if (result.Done()) report.cleanup.putBack.push_back(touched);
  } else {
    result = files.Remove(file.path);
    if (result.Done()) report.cleanup.removed.push_back(touched);
  }
  if (!result.Done()) report.failures.push_back({file.path, result.reason});
}

}  // namespace

UndoReport UndoLastStep(platform::Files& files, const std::string& libraryRoot,
                        const CheckedModName& modName) {
  UndoReport report;
  platform::FileLock lock;
  report.refusal = LockCheckedMod(files, modName, lock, "undone");
  if (!report.refusal.empty()) return report;
  const std::string& name = modName.Text();
  const std::vector<int> numbers = StepsToUndo(files, name, report);
  if (!report.failures.empty()) return report;
  if (numbers.empty()) {
    report.nothingToUndo = true;
    return report;
  }
  const std::string step = StepFolder(name, numbers.back());
  Index index;
  if (!ReadIndex(files, name, SelectionFilePath(libraryRoot), numbers.back(), index)) {
    report.failures.push_back({step + kIndexName, "the history's index cannot be read"});
    return report;
  }
  report.step = index.step;
  // Entries refused are named, and do not hold the rest of the step back.
  const std::size_t refused = index.refused.size();
  for (const std::string& path : index.refused) {
    report.failures.push_back(
        {step + kIndexName, "names " + path + ", which no step writes: nothing was done for it"});
  }
  MakeRemovedFolders(files, index.removedFolders, report);
  UndoReport bookkeeping;
  for (auto it = index.entries.rbegin(); it != index.entries.rend(); ++it) {
    const TouchedFile touched{it->second.path, "step " + std::to_string(index.step.number)};
    // The mod's files are told; loadout's own bookkeeping (the record, the copies it keeps, the
    // stored selection) goes back with them unnamed.
    UndoReport& told = IsInModsFolder(it->second.path) ? report : bookkeeping;
    UndoEntry(files, KeptName(step, it->first), it->second, touched, told);
  }
  report.failures.insert(report.failures.end(), bookkeeping.failures.begin(),
                         bookkeeping.failures.end());
  RemoveMadeFolders(files, index.madeFolders, report);
  const bool whole = report.failures.size() == refused;
  if (whole) {
    DropStep(files, step, report.failures);
    if (numbers.size() == 1) {
      files.RemoveFolder(HistoryFolder(name));
      files.RemoveFolder(std::string(kRecordsFolder));
    }
  }
  report.stepsLeft = static_cast<int>(numbers.size()) - (whole ? 1 : 0);
  return report;
}

}  // namespace loadout
