/*
 * Decides, by comparing content fingerprints, what becomes of a file an Apply wrote or replaced,
 * and carries it out. Settling reads the target, weighs it against the record and the kept
 * original, then copies, removes or leaves it. Kept copies the record lost have to be adopted
 * before settling, which puts back only what the record names. Temporary files are swept apart
 * from this, by name alone and without the record.
 */
#include "history/mod_cleanup.h"

#include "library/copy_lists.h"
#include "library/game_layout.h"
#include "library/slot_table.h"

namespace loadout {

namespace {

// Whether `now` is what an Apply wrote at `tail`, or was writing when it ended.
bool AsWritten(platform::Files& files, const std::string& libraryRoot, const std::string& tail,
               const ModRecord& record, const RecordedFile& file, const FileFingerprint& now) {
  if (file.known && now == file.fingerprint) return true;
  // An unfinished write may have left an earlier Apply's bytes, matched above, or the new ones in
  // full. The new ones are known from the record where it expected them, otherwise from the
  // library file that was to be copied; if that file has changed since, nothing matches and the
  // target counts as changed.
  if (!file.pending) return false;
  if (const auto expected = record.expected.find(tail); expected != record.expected.end()) {
    return now == expected->second;
  }
  if (file.source < 1 || file.source > kSlotCount) return false;
  for (const CopyRow& row : CopyListFor(file.source)) {
    if (row.destination != tail) continue;
    FileFingerprint source;
    return ReadFingerprint(
               files, VariantFilePath(libraryRoot, SlotAt(file.source), file.variant, row.source),
               source)
               .Done() &&
           now == source;
  }
  return false;
}

}  // namespace

bool SettleFile(platform::Files& files, const std::string& libraryRoot, const std::string& modName,
                const std::string& tail, ModRecord& record, Cleanup& cleanup,
                std::vector<WriteFailure>& failures) {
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
  // A file that is there but cannot be read is left alone, since its content decides everything
  // below; absence is an answer and goes on.
  if (!read.Done() && !read.Absent()) {
    failures.push_back({target, "cannot tell whether it changed: " + read.reason});
    return false;
  }
  const bool present = read.Done();
  // Also how a second run recognises a file the first one put back: the keptOriginals entry is not
  // erased here, so the fingerprints match and nothing is copied again.
  if (present && kept && now == original->second) {  // the mod's own already
    if (written) record.files.erase(entry);
    return true;
  }
  const bool asWritten =
      present && written && AsWritten(files, libraryRoot, tail, record, entry->second, now);
  if (present && !asWritten) {
    cleanup.changedByHand.push_back(touched);
    return false;
  }
  platform::Result result;
  if (kept && files.IsLink(KeptOriginalPath(modName, tail))) {
    // A copy loadout kept is a file of its own; a link there leads anywhere.
    result = platform::Result::Fail("the kept copy " + KeptOriginalPath(modName, tail) +
                                    " is a link: loadout follows no link there");
  } else if (kept) {
    // Reached when the target is as written or missing, so a deleted file comes back if a copy of
    // it was kept.
    result = files.Copy(KeptOriginalPath(modName, tail), target);
    if (result.Done()) cleanup.putBack.push_back(touched);
  } else if (present) {
    result = files.Remove(target);
    if (result.Done()) cleanup.removed.push_back(touched);
  }
  if (!result.Done()) {
    failures.push_back({target, result.reason});
    return false;
  }
  // Only after success: without its entry, a file that could not be removed would count as changed
  // by hand on the next run.
  if (written) record.files.erase(entry);
  return true;
}

void AdoptKeptOriginals(platform::Files& files, const std::string& modName, ModRecord& record,
                        const std::string& tail) {
  const platform::Listing listing = files.List(KeptOriginalsFolder(modName) + tail);
  for (const platform::DirEntry& entry : listing.entries) {
    // Tails begin with a backslash: an empty `tail` and a folder "scripts" give "\scripts", and a
    // file "a.txt" in it "\scripts\a.txt".
    const std::string below = tail + "\\" + entry.name;
    if (!IsPlainModTail(below, modName, false) || files.IsLink(KeptOriginalPath(modName, below))) {
      continue;
    }
    if (entry.isFolder) {
      AdoptKeptOriginals(files, modName, record, below);
      continue;
    }
    FileFingerprint print;
    // A copy the record already names keeps its recorded fingerprint, even if the file now
    // differs.
    if (record.keptOriginals.count(below) == 0 &&
        ReadFingerprint(files, KeptOriginalPath(modName, below), print).Done()) {
      record.keptOriginals[below] = print;
    }
  }
}

void RemoveLeftoverTemporaries(platform::Files& files, const std::string& modName) {
  // Looks at one folder without going below it. An empty prefix matches every name, which leaves
  // the choice to IsLeftoverTemporary.
  const auto sweep = [&files](const std::string& folder, const std::string& prefix) {
    const platform::Listing listing = files.List(folder);
    for (const platform::DirEntry& entry : listing.entries) {
      if (!entry.isFolder && entry.name.compare(0, prefix.size(), prefix) == 0 &&
          platform::IsLeftoverTemporary(entry.name)) {
        files.Remove(folder + "\\" + entry.name);
      }
    }
  };
  for (const std::string_view tail : kOutputFolders) {
    const std::string below = tail == "\\" ? std::string() : std::string(tail);
    sweep(ModOutputDir(modName) + below, "");
    sweep(KeptOriginalsFolder(modName) + below, "");
  }
  // This folder holds other mods' records too; the dot ends the name, so a sweep for "alpha"
  // passes over "alphabet.".
  sweep(std::string(kRecordsFolder), modName + ".");
  // The open line writes beside the game's own files too: its archive, the server's statistics
  // and the copies kept of the user's own.
  for (const std::string& path :
       {OpenLineArchivePath(modName), std::string(kOpenLineWeaponsPath)}) {
    const std::size_t slash = path.rfind('\\');
    sweep(path.substr(0, slash), path.substr(slash + 1) + ".");
  }
  sweep(OpenLineOriginalsFolder(modName), "");
}

}  // namespace loadout
