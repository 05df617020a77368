#include "apply/mod_writes.h"

#include "history/game_options.h"
#include "history/mod_cleanup.h"
#include "library/game_layout.h"

namespace loadout {

namespace {

constexpr char kNotKept[] = "the mod's own file could not be kept first, so it was left as it is: ";

}  // namespace

ModWrites::ModWrites(platform::Files& files, const ApplyInput& input, ApplyReport& report)
    : files_(files),
      input_(input),
      report_(report),
      modName_(input.modName.Text()),
      recording_(files.IsFolder(std::string(kModsFolder))),
      apply_(0) {
  if (recording_) {
    record_ = ReadModRecord(files_, modName_, &report_.recordSetAside);
    recordStamp_ = files_.StampOf(ModRecordPath(modName_));
  }
  for (const std::string& entry : record_.refusedEntries) {
    report_.Fail(ModRecordPath(modName_), RefusedEntryReason(entry));
  }
  apply_ = record_.applies + 1;
  recordLost_ = recording_ && (!report_.recordSetAside.empty() ||
                               (record_.Empty() && files_.IsFolder(KeptOriginalsFolder(modName_))));
  if (recording_) AdoptKeptOriginals(files_, modName_, record_);
}

bool ModWrites::AnEarlierApplysCopy(const PlannedWrite& write) {
  if (!recordLost_) return false;
  FileFingerprint now;
  if (!ReadFingerprint(files_, ModFilePath(modName_, write.tail), now).Done()) return false;
  if (write.content != nullptr) return now == FingerprintOf(*write.content);
  FileFingerprint source;
  return ReadFingerprint(files_, write.source, source).Done() && now == source;
}

bool ModWrites::Recorded(const std::string& tail) const {
  return record_.files.count(tail) != 0;
}

void ModWrites::MakeFolders() {
  for (const std::string_view tail : kOutputFolders) {
    const std::string path = ModOutputDir(modName_) + std::string(tail);
    const platform::Result result = files_.MakeFolder(path);
    if (!result.Done()) report_.Fail(path, result.reason);
  }
}

bool ModWrites::KeepOriginal(const std::string& tail) {
  if (record_.keptOriginals.count(tail) != 0) return true;
  const std::string target = ModFilePath(modName_, tail);
  std::string bytes;
  const std::string kept = KeptOriginalPath(modName_, tail);
  platform::Result result = files_.ReadBytes(target, bytes, platform::kMaxCopySize);
  if (result.Done() && platform::MakeFoldersTo(files_, kept, result))
    result = files_.Replace(kept, bytes);
  if (!result.Done()) {
    report_.Fail(target, kNotKept + result.reason);
    blocked_.insert(tail);
    return false;
  }
  report_.written.push_back(kept);
  report_.ownFilesKept.push_back(target);
  record_.keptOriginals[tail] = FingerprintOf(bytes);
  return true;
}

void ModWrites::Prepare(const std::vector<PlannedWrite>& planned) {
  if (!recording_) return;
  for (const std::string_view tail : kOutputFolders) {
    if (!files_.IsFolder(ModOutputDir(modName_) + std::string(tail))) {
      record_.madeFolders.insert(std::string(tail));
    }
  }
  for (const PlannedWrite& write : planned) {
    if (write.content != nullptr) record_.expected[write.tail] = FingerprintOf(*write.content);
    if (Recorded(write.tail)) {
      previous_.emplace(write.tail, record_.files[write.tail]);
    } else if (files_.IsFile(ModFilePath(modName_, write.tail)) &&
               !files_.IsLink(ModFilePath(modName_, write.tail))) {
      // The mod's own file: kept before it is replaced (a link is none: the copy replaces the link
      // itself). A file the variant lacks replaces nothing.
      if (!write.source.empty() && !files_.IsFile(write.source)) continue;
      const bool kept = files_.IsFile(KeptOriginalPath(modName_, write.tail));
      if ((kept || !AnEarlierApplysCopy(write)) && !KeepOriginal(write.tail)) continue;
    }
    Wrote(write.tail, write.from, nullptr, {});
  }
  const std::string stats(kWeaponStatsTail);
  if (!input_.selection.useModifiedWeapons && !Recorded(stats) &&
      files_.IsFile(ModFilePath(modName_, stats)) && !files_.IsLink(ModFilePath(modName_, stats))) {
    KeepOriginal(stats);
  }
  // What is written from here on is known as the tool's, whatever happens before the end.
  record_.applies = apply_;
  WriteRecord(false);
}

void ModWrites::Wrote(const std::string& tail, int from, const FileFingerprint* fingerprint,
                      const platform::FileStamp& stamp) {
  if (!recording_) return;
  RecordedFile& file = record_.files[tail];
  // Pending, the entry keeps what an earlier Apply wrote there, if one did.
  file.known = fingerprint != nullptr || (file.known && file.apply > 0);
  file.pending = fingerprint == nullptr;
  if (fingerprint != nullptr) file.fingerprint = *fingerprint;
  file.stamp = stamp;
  file.apply = apply_;
  file.source = from;
  file.variant = from > 0 ? input_.selection.Variant(from) : std::string();
}

platform::Result ModWrites::Copy(const std::string& source, const std::string& tail, int from) {
  const std::string target = ModFilePath(modName_, tail);
  if (blocked_.count(tail) != 0) return platform::Result::Fail(kNotKept);
  platform::CopyWatch watch;
  watch.stampWanted = true;
  // Only a file that is about to be replaced is read, to tell whether it was changed by hand, and
  // not even that while it bears the stamp it was written with.
  watch.beforeWrite = [this, &tail](const FileFingerprint* replaced) {
    CheckChangedSince(tail, replaced);
    return true;
  };
  const auto earlier = previous_.find(tail);
  if (earlier != previous_.end() && Unchanged(earlier->second)) {
    watch.knownStamp = earlier->second.stamp;
    watch.knownPrint = earlier->second.fingerprint;
  }
  const platform::Result result = files_.Copy(source, target, &watch);
  if (result.Absent() || result.Unusable()) return result;
  attempted_.insert(tail);
  report_.Record(target, result);
  if (result.Done()) {
    Wrote(tail, from, &watch.written, watch.writtenStamp);
    NoteReplaced(tail);
  }
  return result;
}

bool ModWrites::Unchanged(const RecordedFile& file) const {
  // A stamp is trusted only when taken before the record was written: a file written again
  // within the same tick of the file system's clock as the Apply wrote it may bear the same one.
  return file.known && !file.pending && file.stamp.Known() && recordStamp_.Known() &&
         file.stamp.modified < recordStamp_.modified;
}

void ModWrites::Replace(const std::string& tail, const std::string& content, int from) {
  if (blocked_.count(tail) != 0) return;
  const std::string target = ModFilePath(modName_, tail);
  CheckChangedSince(tail);
  const platform::Result result = files_.Replace(target, content);
  attempted_.insert(tail);
  report_.Record(target, result);
  if (result.Done()) {
    const FileFingerprint print = FingerprintOf(content);
    Wrote(tail, from, &print, {});
    NoteReplaced(tail);
  }
}

void ModWrites::CheckChangedSince(const std::string& tail, const FileFingerprint* known) {
  const auto earlier = previous_.find(tail);
  if (earlier == previous_.end() || !earlier->second.known || earlier->second.pending) return;
  FileFingerprint now;
  if (known != nullptr) now = *known;
  if ((known != nullptr || ReadFingerprint(files_, ModFilePath(modName_, tail), now).Done()) &&
      now != earlier->second.fingerprint) {
    changedSince_.insert(tail);
  }
}

void ModWrites::NoteReplaced(const std::string& tail) {
  if (changedSince_.count(tail) == 0) return;
  const RecordedFile& file = record_.files[tail];
  report_.replacedChanged.push_back(
      {ModFilePath(modName_, tail), SourceWords(file.source, file.variant)});
}

void ModWrites::RemoveStatsFile() {
  const std::string tail(kWeaponStatsTail);
  // A clean Apply settles the tool's own statistics file with the other leftovers.
  if (blocked_.count(tail) != 0 || (input_.clean && Recorded(tail))) return;
  const std::string target = ModFilePath(modName_, tail);
  const platform::Result removed = files_.Remove(target);
  if (removed.Failed()) report_.Fail(target, removed.reason);
  if (removed.Done() && record_.keptOriginals.count(tail) == 0) record_.files.erase(tail);
}

void ModWrites::ForgetUnwritten() {
  // Prepared for, but the variant lacked it: as the record had it before, or not at all.
  for (auto it = record_.files.begin(); it != record_.files.end();) {
    if (it->second.apply != apply_ || !it->second.pending || attempted_.count(it->first) != 0) {
      ++it;
      continue;
    }
    const auto earlier = previous_.find(it->first);
    if (earlier == previous_.end()) {
      it = record_.files.erase(it);
    } else {
      it->second = earlier->second;
      ++it;
    }
  }
}

void ModWrites::CleanLeftovers() {
  if (!recording_) return;
  ForgetUnwritten();
  std::vector<std::string> leftovers;
  // A file whose write failed is no leftover: its variant has it.
  for (const auto& [tail, file] : record_.files) {
    if (file.apply != apply_ && attempted_.count(tail) == 0) leftovers.push_back(tail);
  }
  for (const std::string& tail : leftovers) {
    SettleFile(files_, input_.libraryRoot, modName_, tail, record_, report_.cleanup,
               report_.failures);
  }
}

void ModWrites::Finish() {
  if (!recording_) return;
  ForgetUnwritten();
  record_.expected.clear();
  record_.lastApplied = input_.selection;
  WriteRecord(true);
  // The options are remembered for the game folder by the Apply that used them.
  if (const auto stored = RememberApplyOptions(files_, input_.clean, input_.historySteps)) {
    report_.Record(CleanOptionPath(), *stored);
  }
}

void ModWrites::WriteRecord(bool last) {
  platform::Result result = files_.MakeFolder(std::string(kRecordsFolder));
  if (result.Done()) result = WriteModRecord(files_, modName_, record_);
  // The record counts once among the files written; a failure counts each time.
  if (last || !result.Done()) report_.Record(ModRecordPath(modName_), result);
}

}  // namespace loadout
