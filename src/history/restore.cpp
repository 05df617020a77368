#include "history/restore.h"

#include <algorithm>
#include <set>

#include "history/history_files.h"
#include "history/mod_cleanup.h"
#include "history/mod_lock.h"
#include "history/open_line_record.h"
#include "library/game_layout.h"

namespace loadout {

namespace {

// Removes `folder` when it is there and empty; a failure is reported, a full folder is not.
bool RemoveIfEmpty(platform::Files& files, const std::string& folder,
                   std::vector<WriteFailure>& failures) {
  if (!files.IsFolder(folder)) return true;
  if (!platform::IsEmptyFolder(files, folder)) return false;
  const platform::Result removed = files.RemoveFolder(folder);
  if (!removed.Done()) failures.push_back({folder, removed.reason});
  return removed.Done();
}

// The folders below `root` on the way to each tail, deepest first.
std::vector<std::string> FoldersOf(const std::string& root, const std::vector<std::string>& tails) {
  std::vector<std::string> folders;
  for (const std::string& tail : tails) {
    for (std::size_t at = tail.find('\\', 1); at != std::string::npos;
         at = tail.find('\\', at + 1)) {
      folders.push_back(root + tail.substr(0, at));
    }
  }
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}

// The folders Applies made, deepest first, once nothing is left in them.
void RemoveMadeFolders(platform::Files& files, const std::string& name, ModRecord& record,
                       RestoreReport& report) {
  std::vector<std::string> made(record.madeFolders.begin(), record.madeFolders.end());
  std::sort(made.begin(), made.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& tail : made) {
    const std::string folder = ModOutputDir(name) + (tail == "\\" ? std::string() : tail);
    if (!files.IsFolder(folder)) {
      record.madeFolders.erase(tail);
      continue;
    }
    // A folder that holds someone else's files stays, and is theirs from now on; while a file
    // of the tool's is left in it, it stays in the record.
    if (!platform::IsEmptyFolder(files, folder)) {
      const std::string below = tail == "\\" ? "\\" : tail + "\\";
      const bool toolsFileLeft =
          std::any_of(record.files.begin(), record.files.end(),
                      [&below](const auto& file) { return file.first.rfind(below, 0) == 0; });
      if (report.failures.empty() && !toolsFileLeft) record.madeFolders.erase(tail);
      continue;
    }
    const platform::Result removed = files.RemoveFolder(folder);
    if (removed.Done()) {
      record.madeFolders.erase(tail);
      ++report.foldersRemoved;
    } else {
      report.failures.push_back({folder, removed.reason});
    }
  }
}

// A kept original goes once its file is settled (`settledFiles`); a file changed by hand, or one
// that could not be put back, keeps its original.
void RemoveSettledOriginals(platform::Files& files, const std::string& name, ModRecord& record,
                            const std::set<std::string>& settledFiles, RestoreReport& report) {
  std::vector<std::string> settled;
  for (const auto& kept : record.keptOriginals) {
    const std::string& tail = kept.first;
    if (record.files.count(tail) != 0 || settledFiles.count(tail) == 0) continue;
    const platform::Result removed = files.Remove(KeptOriginalPath(name, tail));
    if (removed.Done() || removed.Absent()) {
      settled.push_back(tail);
    } else {
      report.failures.push_back({KeptOriginalPath(name, tail), removed.reason});
    }
  }
  for (const std::string& tail : settled) record.keptOriginals.erase(tail);
  for (const std::string& folder : FoldersOf(KeptOriginalsFolder(name), settled)) {
    RemoveIfEmpty(files, folder, report.failures);
  }
  RemoveIfEmpty(files, KeptOriginalsFolder(name), report.failures);
}

// The open-source line's archive and server file, each put back as it was before loadout.
void RestoreOpenLine(platform::Files& files, const std::string& name, OpenLineRecord& record,
                     bool historyKept, RestoreReport& report) {
  // A record of refused entries alone is rewritten without them: they are named once.
  if (record.Empty() && record.refusedEntries.empty()) return;
  TakeOpenLineFilesExactly(files, name);
  for (const std::string& path : {OpenLineArchivePath(name), std::string(kOpenLineWeaponsPath)}) {
    SettleOpenLineFile(files, name, path, record, report.cleanup, report.failures,
                       historyKept ? nullptr : &report.refused);
  }
  RemoveIfEmpty(files, OpenLineOriginalsFolder(name), report.failures);
  const platform::Result written = WriteOpenLineRecord(files, name, record);
  if (!written.Done()) report.failures.push_back({OpenLineRecordPath(name), written.reason});
  report.recordKept = report.recordKept || !record.Empty();
}

// Restore's writes, through file services that keep them in the history.
void Restore(platform::Files& files, const std::string& libraryRoot, const std::string& name,
             ModRecord& record, OpenLineRecord& openLine, bool historyKept, RestoreReport& report) {
  RestoreOpenLine(files, name, openLine, historyKept, report);
  if (record.Empty() && record.refusedEntries.empty()) return;
  std::vector<std::string> tails;
  for (const auto& [tail, file] : record.files) tails.push_back(tail);
  for (const auto& [tail, print] : record.keptOriginals) {
    if (record.files.count(tail) == 0) tails.push_back(tail);
  }
  std::set<std::string> settled;
  for (const std::string& tail : tails) {
    if (SettleFile(files, libraryRoot, name, tail, record, report.cleanup, report.failures)) {
      settled.insert(tail);
    }
  }

  RemoveMadeFolders(files, name, record, report);
  RemoveSettledOriginals(files, name, record, settled, report);

  // The record goes last; while anything is left to do, it says what.
  const bool done =
      record.files.empty() && record.keptOriginals.empty() && record.madeFolders.empty();
  if (done) {
    const platform::Result removed = files.Remove(ModRecordPath(name));
    if (!removed.Done() && !removed.Absent())
      report.failures.push_back({ModRecordPath(name), removed.reason});
  } else {
    const platform::Result written = WriteModRecord(files, name, record);
    if (!written.Done()) report.failures.push_back({ModRecordPath(name), written.reason});
    report.recordKept = true;
  }
}

}  // namespace

RestoreReport RestoreMod(platform::Files& files, const std::string& libraryRoot,
                         const CheckedModName& modName, int historySteps) {
  RestoreReport report;
  platform::FileLock lock;
  report.refusal = LockCheckedMod(files, modName, lock, "restored");
  if (!report.refusal.empty()) return report;
  const std::string& name = modName.Text();
  RemoveLeftoverTemporaries(files, name);
  ModRecord record = ReadModRecord(files, name, &report.recordSetAside);
  for (const std::string& entry : record.refusedEntries) {
    report.refused.push_back({ModRecordPath(name), RefusedEntryReason(entry)});
  }
  AdoptKeptOriginals(files, name, record);
  OpenLineRecord openLine = ReadOpenLineRecord(files, name);
  AdoptKeptOriginals(files, name, openLine, report.failures);
  for (const std::string& entry : openLine.refusedEntries) {
    report.refused.push_back({OpenLineRecordPath(name),
                              "an entry was refused, and nothing was done for it: it names "
                              "neither the mod's archive nor the server's statistics (" +
                                  entry + ")"});
  }
  if (record.Empty() && record.refusedEntries.empty() && openLine.Empty() &&
      openLine.refusedEntries.empty()) {
    report.nothingKnown = true;
    return report;
  }

  if (historySteps == 0) {
    DropHistory(files, name, report.failures);
    Restore(files, libraryRoot, name, record, openLine, false, report);
  } else {
    HistoryFiles history(files, name, "restore");
    if (!history.Problem().empty()) {
      report.failures.push_back(
          {HistoryFolder(name), history.Problem() + ": nothing was restored"});
      return report;
    }
    Restore(history, libraryRoot, name, record, openLine, true, report);
    history.Finish(historySteps, report.failures);
  }
  return report;
}

}  // namespace loadout
