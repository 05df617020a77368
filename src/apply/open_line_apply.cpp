#include "apply/open_line_apply.h"

#include <algorithm>

#include "apply/apply_plan.h"
#include "apply/open_line_archive.h"
#include "apply/weapon_lists.h"
#include "history/game_options.h"
#include "history/mod_record.h"
#include "history/open_line_record.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/selection.h"
#include "library/server_settings.h"

namespace loadout {

namespace {

std::string WrittenWords(const std::string& path, const std::string& modName) {
  return OpenLineFileWords(path, modName) + ", written by loadout";
}

// Makes ready to replace `path`: a user's own file there is kept aside first (once: a kept one
// stays the user's); a file loadout wrote that changed since is noted, the history keeps it.
// `base` gets the user's own file, when asked. False, with the failure reported, when the file
// must not be replaced.
bool ReadyToReplace(platform::Files& files, const std::string& modName, const std::string& path,
                    OpenLineRecord& record, ApplyReport& report, std::string* base) {
  platform::FileFingerprint now;
  const platform::Result read = ReadFingerprint(files, path, now);
  if (!read.Done() && !read.Absent()) {
    report.Fail(path, "cannot tell whether it is the user's own: " + read.reason);
    return false;
  }
  const std::string kept = OpenLineKeptPath(modName, path);
  auto entry = record.files.find(path);
  if (entry == record.files.end() && read.Done()) {
    // A copy kept there is the user's own, whatever the record says: never written over.
    if (files.IsLink(kept) || files.IsFolder(kept) || files.StampOf(kept).Known()) {
      report.Fail(path, "a file is kept at " + kept +
                            " that loadout's record does not name; it may be your own file, so "
                            "it stays, and this file was not replaced");
      return false;
    }
    // The user's own: kept where restore finds it, before anything replaces it.
    // Another mod's Apply wrote it: the user's own is the copy that mod keeps.
    const std::string theirs = KeptByAnotherMod(files, modName, path, now);
    if (!theirs.empty() && !ReadFingerprint(files, theirs, now).Done()) {
      report.Fail(path, "the user's own file kept at " + theirs +
                            " cannot be read, so it was not replaced");
      return false;
    }
    platform::Result made = files.MakeFolder(std::string(kRecordsFolder));
    if (made.Done()) made = files.MakeFolder(OpenLineOriginalsFolder(modName));
    if (made.Done()) made = files.Copy(theirs.empty() ? path : theirs, kept);
    if (!made.Done()) {
      report.Fail(path,
                  "the file there could not be kept aside, so it was not replaced: " + made.reason);
      return false;
    }
    report.ownFilesKept.push_back(path);
    entry = record.files.emplace(path, OpenLineFile{now, std::nullopt, now}).first;
  } else if (entry != record.files.end() && read.Done() && entry->second.ChangedSince(now)) {
    report.replacedChanged.push_back({path, WrittenWords(path, modName)});
  }
  if (base == nullptr || entry == record.files.end() || !entry->second.original) return true;
  const platform::Result keptRead =
      files.IsLink(kept) ? platform::Result::Fail("it is a link: loadout follows no link there")
                         : files.ReadBytes(kept, *base, platform::kMaxCopySize);
  if (!keptRead.Done()) {
    report.Fail(path, "the user's own file kept at " + kept +
                          " cannot be read, so nothing was built on it: " + keptRead.reason);
    return false;
  }
  return true;
}

// Replaces `path` with `content`. The record says first what is coming, so that restore knows
// the file whichever way the write ends, and then what was written.
void ReplaceWhole(platform::Files& files, const std::string& modName, const std::string& path,
                  const std::string& content, OpenLineRecord& record, ApplyReport& report) {
  const platform::FileFingerprint incoming = platform::FingerprintOf(content);
  const auto [entry, added] = record.files.try_emplace(path);
  if (added) entry->second.written = incoming;
  entry->second.incoming = incoming;
  if (const platform::Result noted = WriteOpenLineRecord(files, modName, record); !noted.Done()) {
    report.Fail(path, "loadout's record of it could not be written, so it was not replaced: " +
                          noted.reason);
    if (added) {
      record.files.erase(entry);
    } else {
      entry->second.incoming.reset();
    }
    return;
  }
  const platform::Result written = files.Replace(path, content);
  report.Record(path, written);  // counted, not listed, where there is no "mods" folder
  if (!written.Done()) return;
  entry->second.written = incoming;
  entry->second.incoming.reset();
}

void WriteArchive(platform::Files& files, const ApplyInput& input, OpenLineRecord& record,
                  ApplyReport& report) {
  const std::string& modName = input.modName.Text();
  WeaponLists lists;
  if (input.selection.useModifiedWeapons) lists.names = WeaponNamesText(files, input, report);
  const std::vector<archive::ZipEntry> entries =
      OpenLineModFiles(files, PlannedWrites(input, lists), report);
  const std::string path = OpenLineArchivePath(modName);
  std::string base;
  if (!ReadyToReplace(files, modName, path, record, report, &base)) return;
  const archive::ZipPacked packed = BuildOpenLineArchive(base, entries);
  if (!packed.Done()) {
    report.Fail(path, packed.failure + "; nothing was written");
    return;
  }
  ReplaceWhole(files, modName, path, packed.bytes, record, report);
  if (std::find(report.written.begin(), report.written.end(), path) != report.written.end()) {
    record.applied = input.selection;
  }
}

void WriteServerWeapons(platform::Files& files, const ApplyInput& input, OpenLineRecord& record,
                        ApplyReport& report) {
  const std::string path(kOpenLineWeaponsPath);
  if (!input.selection.useModifiedWeapons) {
    SettleOpenLineFile(files, input.modName.Text(), path, record, report.cleanup, report.failures);
    return;
  }
  const std::string folder = path.substr(0, path.find('\\'));
  if (!files.IsFolder(folder)) {
    OpenLineServerWeapons(files, input, report);  // the statistics are judged all the same
    report.Fail(path, "no folder \"" + folder +
                          "\" in the game folder, where the server reads its statistics (the "
                          "server makes it when it first starts)");
    return;
  }
  std::string own;
  if (!ReadyToReplace(files, input.modName.Text(), path, record, report, &own)) {
    OpenLineServerWeapons(files, input, report);
    return;
  }
  // Built over the server's own file, which keeps every value loadout does not set; without one,
  // the server's built-in defaults stand for those.
  const auto entry = record.files.find(path);
  const bool overOwn = entry != record.files.end() && entry->second.original.has_value();
  report.serverFileNew = !overOwn;
  report.realisticMode = RealisticModeText(files);
  const OpenLineWeapons weapons =
      OpenLineServerWeapons(files, input, report, overOwn ? &own : nullptr);
  ReplaceWhole(files, input.modName.Text(), path, weapons.text, record, report);
}

}  // namespace

void WriteOpenLine(platform::Files& files, const ApplyInput& input, ApplyReport& report) {
  const std::string& modName = input.modName.Text();
  report.unreadSpellings = TakeOpenLineFilesExactly(files, modName);
  OpenLineRecord record = ReadOpenLineRecord(files, modName, &report.recordSetAside);
  AdoptKeptOriginals(files, modName, record, report.failures);
  WriteArchive(files, input, record, report);
  WriteServerWeapons(files, input, record, report);
  const platform::Result recorded = WriteOpenLineRecord(files, modName, record);
  if (!recorded.Done()) report.Fail(OpenLineRecordPath(modName), recorded.reason);
  // The clean option means nothing to an archive built whole: it stays as it was stored.
  if (const auto stored = RememberApplyOptions(files, ReadCleanOption(files), input.historySteps)) {
    report.Record(CleanOptionPath(), *stored);
  }
  if (!report.written.empty() && IsInModsFolder(report.written.front())) {
    report.Record(SelectionFilePath(input.libraryRoot),
                  WriteSelectionFile(files, input.libraryRoot, input.selection));
  }
}

std::vector<TouchedFile> OpenLineFilesChangedSince(platform::Files& files,
                                                   const ApplyInput& input) {
  std::vector<TouchedFile> changed;
  TakeOpenLineFilesExactly(files, input.modName.Text());
  const OpenLineRecord record = ReadOpenLineRecord(files, input.modName.Text());
  for (const auto& [path, file] : record.files) {
    if (path == kOpenLineWeaponsPath && !input.selection.useModifiedWeapons) continue;
    platform::FileFingerprint now;
    if (ReadFingerprint(files, path, now).Done() && file.ChangedSince(now)) {
      changed.push_back({path, WrittenWords(path, input.modName.Text())});
    }
  }
  return changed;
}

}  // namespace loadout
