// Taking back the mod's last step: what it made goes, what it replaced or removed comes back.
#include "history/undo.h"

#include <algorithm>
#include <map>
#include <set>

#include "history/history_index.h"
#include "history/mod_cleanup.h"
#include "history/mod_lock.h"
#include "history/mod_record.h"
#include "history/open_line_record.h"
#include "history/record_fields.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "platform/text.h"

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

// Why the step's index does not name every file the step kept, so that an undo would lose some;
// empty when it does. A step that stopped may have kept one file more than it named: the one it
// was keeping when it stopped.
std::string IndexCutShort(platform::Files& files, const std::string& step, const Index& index) {
  std::vector<int> unnamed;
  for (const platform::DirEntry& entry : files.List(step).entries) {
    int number = 0;
    if (!entry.isFolder && ParseNumber(entry.name, number) && index.numbers.count(number) == 0) {
      unnamed.push_back(number);
    }
  }
  const int next = index.numbers.empty() ? 0 : *index.numbers.rbegin() + 1;
  if (unnamed.empty() || (unnamed.size() == 1 && unnamed[0] == next && !index.step.finished)) {
    return {};
  }
  return "the step's index is cut short: it names " + std::to_string(index.numbers.size()) +
         " of the " + std::to_string(index.numbers.size() + unnamed.size()) +
         " files the step kept, and an undo would lose the others; nothing was undone";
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

// Puts the kept file back: moved where it can be, copied where it cannot (the library on another
// volume than the history).
platform::Result PutBack(platform::Files& files, const std::string& kept, const std::string& path) {
  const platform::Result moved = files.Rename(kept, path);
  if (!moved.otherVolume) return moved;
  const platform::Result copied = files.Copy(kept, path);
  if (copied.Done()) files.Remove(kept);
  return copied.Done() ? copied : moved;
}

// What undo knows before it takes a step back: the step, and the record as it stands, which tells
// the mod's files an Apply wrote.
struct Undoing {
  const std::string& name;
  const ModRecord& record;
  const OpenLineRecord& openLine;
  const std::string& step;
  int number;
  // The mod files kept because they were changed by hand since the step: their own originals,
  // kept aside by the step, stay aside.
  std::set<std::string> changed;
};

// Whether the step, or the record, tells that loadout wrote the file at `path`: a step that did
// not live to note its files' last states removes only those.
bool WrittenByLoadout(const Undoing& undoing, const std::string& path) {
  if (undoing.openLine.files.count(path) != 0) return true;
  if (IsOpenLineTarget(path, undoing.name)) return false;
  if (!IsInModsFolder(path)) return true;  // loadout's own bookkeeping
  const std::string folder = ModOutputDir(undoing.name);
  return path.size() > folder.size() && undoing.record.files.count(path.substr(folder.size())) != 0;
}

// Puts the step's copy `kept` back over the file, or, with none, removes what the step made.
void TakeBack(platform::Files& files, const std::string& kept, const TouchedFile& touched,
              UndoReport& report) {
  const std::string& path = touched.path;
  const platform::Result result = kept.empty() ? files.Remove(path) : PutBack(files, kept, path);
  if (!result.Done()) {
    report.failures.push_back({path, result.reason});
  } else {
    (kept.empty() ? report.cleanup.removed : report.cleanup.putBack).push_back(touched);
  }
}

// Takes back an entry of the step: what it made goes, what it replaced or removed comes back
// from `kept`, unless the file changed since.
void UndoEntry(platform::Files& files, Undoing& undoing, const std::string& kept, const Entry& file,
               UndoReport& report) {
  const TouchedFile touched{file.path, "step " + std::to_string(undoing.number)};
  if (files.IsLink(kept)) {
    report.refused.push_back(
        {file.path, "its copy in the step is a link: loadout follows no link in its history"});
    return;
  }
  platform::FileFingerprint now;
  const platform::Result read = ReadFingerprint(files, file.path, now);
  if (!read.Done() && !read.Absent()) {
    report.failures.push_back({file.path, "cannot tell whether it changed: " + read.reason});
    return;
  }
  platform::FileFingerprint before;
  const bool keeps = file.before == Before::kKept || file.before == Before::kSwapped;
  const bool keptThere = keeps && ReadFingerprint(files, kept, before).Done();
  const bool asAfter =
      !file.afterKnown || (file.afterPresent ? read.Done() && now == file.after : read.Absent());
  if (keeps && !keptThere) {
    // Put back already by an undo before, or changed since; but a file that still holds what the
    // step wrote had its old bytes only there.
    if (file.afterKnown && file.afterPresent && asAfter) {
      report.failures.push_back(
          {file.path, "its copy in step " + std::to_string(undoing.number) +
                          " is gone: what it held before cannot be put back"});
    }
    return;
  }
  // Already as before the step: a second undo, or a write the step never made.
  if ((file.before == Before::kNew && read.Absent()) ||
      (keptThere && read.Done() && now == before)) {
    return;
  }
  // A trade of places the step did not live to note: made if the file holds the incoming
  // bytes, never made if the kept one still does; otherwise the file is not taken from.
  if (file.before == Before::kSwapped && !file.afterKnown &&
      !(read.Done() && now == file.incoming)) {
    if (before != file.incoming) report.cleanup.changedByHand.push_back(touched);
    return;
  }
  // Without a last state the step ended before it knew it: what is there is its own, where the
  // record tells that an Apply wrote it.
  if (!asAfter || (!file.afterKnown && !keptThere && !WrittenByLoadout(undoing, file.path))) {
    report.cleanup.changedByHand.push_back(touched);
    return;
  }
  if (file.before == Before::kLink) {
    // loadout makes no link: the file the step wrote in its place stays.
    report.cleanup.changedByHand.push_back(
        {file.path, "a link before step " + std::to_string(undoing.number) +
                        "; loadout makes no link, so the file the step wrote stays"});
    return;
  }
  TakeBack(files, keptThere ? kept : std::string(), touched, report);
}

// Takes back every entry, the last first: the mod's files are told, loadout's own bookkeeping (the
// record, the copies it keeps, the stored selection) goes back with them unnamed.
void UndoEntries(platform::Files& files, Undoing& undoing, const Index& index, UndoReport& report) {
  UndoReport bookkeeping;
  for (auto it = index.entries.rbegin(); it != index.entries.rend(); ++it) {
    const Entry& entry = it->second;
    const bool openLine = IsOpenLineTarget(entry.path, undoing.name);
    const bool modFile = openLine || IsInModsFolder(entry.path);
    // The mod's own original of a file changed by hand stays aside, for Restore to give back.
    if (!modFile && undoing.changed.count(entry.path) != 0) continue;
    const std::size_t kept = report.cleanup.changedByHand.size();
    UndoEntry(files, undoing, KeptName(undoing.step, it->first), entry,
              modFile ? report : bookkeeping);
    if (modFile && report.cleanup.changedByHand.size() > kept) {
      const std::string tail = entry.path.substr(ModOutputDir(undoing.name).size());
      undoing.changed.insert(openLine ? OpenLineKeptPath(undoing.name, entry.path)
                                      : KeptOriginalPath(undoing.name, tail));
    }
  }
  report.failures.insert(report.failures.end(), bookkeeping.failures.begin(),
                         bookkeeping.failures.end());
}

// The open line's record goes back with the step, but a user's own file that stays kept aside
// (its file changed since, by hand or by another mod's Apply) keeps an entry that names it, for
// restore to give back and for no Apply to write over.
void KeepOpenLineOriginalsNamed(platform::Files& files, const std::string& name,
                                UndoReport& report) {
  OpenLineRecord record = ReadOpenLineRecord(files, name);
  if (!AdoptKeptOriginals(files, name, record, report.failures)) return;
  if (const platform::Result written = WriteOpenLineRecord(files, name, record); !written.Done()) {
    report.failures.push_back({OpenLineRecordPath(name), written.reason});
  }
}

}  // namespace

UndoReport UndoLastStep(platform::Files& files, const std::string& libraryRoot,
                        const CheckedModName& modName) {
  UndoReport report;
  platform::FileLock lock;
  report.refusal = LockCheckedMod(files, modName, lock, "undone");
  if (!report.refusal.empty()) return report;
  const std::string& name = modName.Text();
  RemoveLeftoverTemporaries(files, name);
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
  report.stepsLeft = static_cast<int>(numbers.size());
  if (const std::string cut = IndexCutShort(files, step, index); !cut.empty()) {
    report.failures.push_back({step + kIndexName, cut});
    return report;
  }
  // Entries refused are named, and do not hold the rest of the step back.
  for (const std::string& path : index.refused) {
    report.refused.push_back({step + kIndexName, "names " + path +
                                                     ", which no step writes: nothing was done "
                                                     "for it"});
  }
  const ModRecord record = ReadModRecord(files, name);
  TakeOpenLineFilesExactly(files, name);
  const OpenLineRecord openLine = ReadOpenLineRecord(files, name);
  Undoing undoing{name, record, openLine, step, index.step.number, {}};
  MakeRemovedFolders(files, index.removedFolders, report);
  UndoEntries(files, undoing, index, report);
  KeepOpenLineOriginalsNamed(files, name, report);
  RemoveMadeFolders(files, index.madeFolders, report);
  // A step taken back but for its refused entries is done with: undoing it again would do no more.
  if (report.failures.empty()) {
    DropStep(files, step, report.failures);
    if (numbers.size() == 1) {
      files.RemoveFolder(HistoryFolder(name));
      files.RemoveFolder(std::string(kRecordsFolder));
    }
    if (report.failures.empty()) --report.stepsLeft;
  }
  return report;
}

}  // namespace loadout
