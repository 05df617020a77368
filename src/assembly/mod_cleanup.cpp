/*
 * Decides from fingerprints what becomes of one file of the mod, and makes the folders a file
 * needs. SettleFile compares the file now with the kept original and with what the record says was
 * written, then acts and updates the record to match.
 */
#include "assembly/mod_cleanup.h"

#include "library/game_layout.h"

namespace loadout {

void SettleFile(platform::Files& files, const std::string& modName, const std::string& tail,
                ModRecord& record, Cleanup& cleanup, std::vector<WriteFailure>& failures) {
  const std::string target = ModFilePath(modName, tail);
  const auto entry = record.files.find(tail);
  const auto original = record.keptOriginals.find(tail);
  const bool written = entry != record.files.end();
  const bool kept = original != record.keptOriginals.end();
  const TouchedFile touched{target, written
                                        ? SourceWords(entry->second.source, entry->second.variant)
                                        : std::string("the mod's own file")};

  FileFingerprint now;
  const platform::Result read = ReadFingerprint(files, target, now);
  if (!read.Done() && !read.Absent()) {
    failures.push_back({target, "cannot tell whether it changed: " + read.reason});
    return;
  }
  const bool present = read.Done();
  // Tested before the changed-file check, since a file equal to its original would otherwise be
  // reported as changed.
  if (present && kept && now == original->second) {  // the mod's own already
    if (written) record.files.erase(entry);
    return;
  }
  // A pending entry counts as written whatever the file holds now, as its fingerprint is not
  // relied on.
  const bool asWritten =
      present && written && (entry->second.pending || now == entry->second.fingerprint);
  if (present && !asWritten) {
    cleanup.keptChanged.push_back(touched);
    return;
  }
  platform::Result result;
  // A kept original is also copied back when the target is absent. With neither a copy nor a file
  // there is nothing to do on disk, and only the entry goes.
  if (kept) {
    result = files.Copy(KeptOriginalPath(modName, tail), target);
    if (result.Done()) cleanup.putBack.push_back(touched);
  } else if (present) {
    result = files.Remove(target);
    if (result.Done()) cleanup.removed.push_back(touched);
  }
  if (!result.Done()) {
    failures.push_back({target, result.reason});
    return;
  }
  // Erased last, so that a failure above leaves the entry for the next run.
  if (written) record.files.erase(entry);
}

bool MakeFoldersTo(platform::Files& files, const std::string& path, platform::Result& failure) {
  // For "a\b\c.txt" this makes "a" and then "a\b"; the part after the last backslash is the file
  // and is not made.
  for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1)) {
    const std::string folder = path.substr(0, at);
    if (files.IsFolder(folder)) continue;
    failure = files.MakeFolder(folder);
    if (!failure.Done()) return false;
  }
  return true;
}

}  // namespace loadout
