#include "history/mod_status.h"

#include "library/game_layout.h"

namespace loadout {

ModStatus ReadModStatus(platform::Files& files, const std::string& modName,
                        const std::string& selection) {
  ModStatus status;
  status.record = ReadModRecord(files, modName);
  status.history = ReadHistory(files, modName, selection);
  for (const auto& [tail, file] : status.record.files) {
    if (file.apply >= status.record.applies) continue;
    const std::string path = ModFilePath(modName, tail);
    FileFingerprint now;
    if (!ReadFingerprint(files, path, now).Done()) continue;  // gone since
    status.left.push_back({path, file, !file.pending && now != file.fingerprint});
  }
  return status;
}

}  // namespace loadout
