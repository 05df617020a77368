/*
 * Compares what the records say was written with what the files hold now, by fingerprint, and
 * returns the answers as plain data.
 */
#include "history/mod_status.h"

#include "history/open_line_record.h"
#include "library/game_layout.h"

namespace loadout {

ModStatus ReadModStatus(platform::Files& files, const std::string& modName,
                        const std::string& selection) {
  ModStatus status;
  status.record = ReadModRecord(files, modName);
  status.history = ReadHistory(files, modName, selection);
  for (const auto& [tail, file] : status.record.files) {
    // With applies at 3, a file last written by Apply 2 goes on to the checks below, while one
    // written by Apply 3 is current and skipped.
    if (file.apply >= status.record.applies) continue;
    const std::string path = ModFilePath(modName, tail);
    FileFingerprint now;
    if (!ReadFingerprint(files, path, now).Done()) continue;  // gone since
    // A pending file is not called changed: its fingerprint is of what it held before the
    // interrupted write, so a mismatch proves nothing.
    status.left.push_back({path, file, !file.pending && now != file.fingerprint});
  }
  return status;
}

OpenLineStatus ReadOpenLineStatus(platform::Files& files, const std::string& modName) {
  TakeOpenLineFilesExactly(files, modName);
  const OpenLineRecord record = ReadOpenLineRecord(files, modName);
  OpenLineStatus status;
  status.applied = record.applied;
  for (const std::string& path :
       {OpenLineArchivePath(modName), std::string(kOpenLineWeaponsPath)}) {
    const auto entry = record.files.find(path);
    platform::FileFingerprint now;
    const bool there = ReadFingerprint(files, path, now).Done();
    // Stands only when a file is there without an entry for it.
    std::string state = "not-written";
    if (entry != record.files.end()) {
      state = !there ? "absent" : entry->second.Written(now) ? "written" : "changed";
    } else if (!there) {
      state = "absent";
    }
    status.files.push_back({path, state});
  }
  return status;
}

}  // namespace loadout
