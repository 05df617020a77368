/*
 * Turns the open line's record to text and back, and uses it to decide what may be done to the two
 * files it covers. Reading gives an OpenLineRecord in memory; adopting and settling change that
 * copy and the files on disk, and nothing reaches the record file until WriteOpenLineRecord is
 * called. Kept originals should be adopted before anything is settled, so that a copy the record
 * lost track of is found again. Fingerprints decide whether a file is loadout's, the user's own or
 * changed since.
 */
#include "history/open_line_record.h"

#include "history/mod_record.h"
#include "history/record_fields.h"
#include "library/game_layout.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout {

namespace {

// The writer picks between the two headers by whether a selection is present; the parser takes
// either, and does not hold the lines that follow to the header it found.
constexpr std::string_view kHeader = "loadout open line 1";
// A record that also names the selection applied last; read alike.
constexpr std::string_view kHeaderWithSelection = "loadout open line 2";
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

std::string_view WithoutCr(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

std::string OpenLineFileWords(const std::string& path, const std::string& modName) {
  return path == OpenLineArchivePath(modName) ? "the mod's archive" : "the server's statistics";
}

bool IsOpenLineTarget(std::string_view path, const std::string& modName) {
  return path == OpenLineArchivePath(modName) || path == kOpenLineWeaponsPath;
}

// Any path other than the statistics file maps to the archive's copy, so callers must pass one of
// the two targets.
std::string OpenLineKeptPath(const std::string& modName, const std::string& path) {
  return OpenLineOriginalsFolder(modName) +
         (path == kOpenLineWeaponsPath ? "\\weapons.ini" : "\\mod.smod");
}

// Paths are compared whole, not by prefix, so a path that merely lies below the folder of the kept
// copies does not pass.
bool IsOpenLinePath(std::string_view path, const std::string& modName, bool folder) {
  if (folder) return path == OpenLineOriginalsFolder(modName);
  return IsOpenLineTarget(path, modName) || path == OpenLineRecordPath(modName) ||
         path == OpenLineKeptPath(modName, OpenLineArchivePath(modName)) ||
         path == OpenLineKeptPath(modName, std::string(kOpenLineWeaponsPath));
}

namespace {

// Takes two fields even when there is no fingerprint, so that the columns after it keep their
// places: size 1200 with hash 255 gives "1200" and "ff", none gives two dashes.
std::string PrintFields(const std::optional<platform::FileFingerprint>& print) {
  return print ? std::to_string(print->size) + "\t" + Hex(print->hash) : "-\t-";
}

// For two dashes `print` is left as it came, so callers pass an empty one. A single dash beside a
// number fails, since it does not parse as a number.
bool ParsePrint(std::string_view size, std::string_view hash,
                std::optional<platform::FileFingerprint>& print) {
  if (size == "-" && hash == "-") return true;
  print.emplace();
  return ParseNumber(size, print->size) && ParseNumber(hash, print->hash, 16);
}

// "selection<tab>SLOT<tab>VARIANT" and "modified-weapons<tab>0|1", as the mod's record has them.
bool ParseAppliedLine(std::string_view line, OpenLineRecord& record) {
  // Three fields at most, so a tab inside a variant name stays part of the name.
  const auto f = TabFields(line, 3);
  if (f.size() == 2 && f[0] == "modified-weapons" && (f[1] == "0" || f[1] == "1")) {
    if (!record.applied) record.applied.emplace();
    record.applied->useModifiedWeapons = f[1] == "1";
    return true;
  }
  // The slot is checked against 1 to kSlotCount before it is used to reach a variant, and the
  // selection is created only after that, so a bad line leaves no empty selection behind.
  int slot = 0;
  if (f.size() != 3 || f[0] != "selection" || !ParseNumber(f[1], slot) || slot < 1 ||
      slot > kSlotCount) {
    return false;
  }
  if (!record.applied) record.applied.emplace();
  record.applied->Variant(slot) = std::string(f[2]);
  return true;
}

}  // namespace

// The path is written last on its line, where the parser takes the whole rest of the line for it.
std::string OpenLineRecordText(const OpenLineRecord& record) {
  std::string text = std::string(record.applied ? kHeaderWithSelection : kHeader) + "\r\n";
  if (record.applied) {
    for (const auto [slot, variant] : record.applied->variants) {
      text += "selection\t" + std::to_string(slot) + "\t" + variant + "\r\n";
    }
    text += std::string("modified-weapons\t") + (record.applied->useModifiedWeapons ? "1" : "0") +
            "\r\n";
  }
  for (const auto& [path, file] : record.files) {
    text += "file\t" + PrintFields(file.written) + "\t" + PrintFields(file.incoming) + "\t" +
            PrintFields(file.original) + "\t" + path + "\r\n";
  }
  return text;
}

// What could be read stays in `record` even when the result is false, unless the header itself is
// wrong. When two lines name the same path, the later one wins.
bool ParseOpenLineRecord(std::string_view text, const std::string& modName,
                         OpenLineRecord& record) {
  record = {};
  std::size_t at = 0;
  bool first = true;
  bool whole = true;
  while (at < text.size()) {
    // Without a final line break the search finds nothing and the end of the text is taken
    // instead, so the last line is still read.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = WithoutCr(text.substr(at, end - at));
    at = end + 1;
    if (first) {
      first = false;
      if (line != kHeader && line != kHeaderWithSelection) return false;
      continue;
    }
    if (line.empty() || ParseAppliedLine(line, record)) continue;
    const auto f = TabFields(line, 8);
    OpenLineFile file;
    std::optional<platform::FileFingerprint> written;
    // Dashes are accepted for `incoming` and `original` but not for `written`: an entry must say
    // what the file held.
    if (f.size() != 8 || f[0] != "file" || !ParsePrint(f[1], f[2], written) || !written ||
        !ParsePrint(f[3], f[4], file.incoming) || !ParsePrint(f[5], f[6], file.original)) {
      // The lines around one of junk still say what they said.
      whole = false;
      continue;
    }
    file.written = *written;
    if (IsOpenLineTarget(f[7], modName)) {
      record.files[std::string(f[7])] = file;
    } else {
      // A refused path does not make the record damaged; `whole` stays as it was.
      record.refusedEntries.emplace_back(f[7]);
    }
  }
  // `first` is still true for empty text, which therefore counts as no record.
  return !first && whole;
}

OpenLineRecord ReadOpenLineRecord(platform::Files& files, const std::string& modName,
                                  std::string* setAside) {
  OpenLineRecord record;
  std::string text;
  const std::string path = OpenLineRecordPath(modName);
  const platform::Result read = files.ReadBytes(path, text, kMaxRecordBytes);
  // A failed parse falls through with the lines it did read, and the return at the end hands those
  // to the caller.
  if (read.Absent() || (read.Done() && ParseOpenLineRecord(text, modName, record))) return record;
  // There, but not a record that can be read whole: kept aside under a name of its own by a
  // caller that will write a new one.
  if (setAside != nullptr) *setAside = CopyDamagedAside(files, path);
  return record;
}

std::vector<TouchedFile> TakeOpenLineFilesExactly(platform::Files& files,
                                                  const std::string& modName) {
  std::vector<TouchedFile> unread;
  for (const std::string& path :
       {OpenLineArchivePath(modName), std::string(kOpenLineWeaponsPath)}) {
    for (std::string& other : files.TakeExactly(path)) unread.push_back({std::move(other), path});
  }
  return unread;
}

// Works from the copies on disk, not from the record. An entry that already names an original is
// left alone, and a copy that is a link is not adopted.
bool AdoptKeptOriginals(platform::Files& files, const std::string& modName, OpenLineRecord& record,
                        std::vector<WriteFailure>& failures) {
  bool adopted = false;
  for (const std::string& path :
       {OpenLineArchivePath(modName), std::string(kOpenLineWeaponsPath)}) {
    const auto entry = record.files.find(path);
    if (entry != record.files.end() && entry->second.original) continue;
    const std::string kept = OpenLineKeptPath(modName, path);
    if (files.IsLink(kept) || !files.IsFile(kept)) continue;
    platform::FileFingerprint original;
    if (const platform::Result read = ReadFingerprint(files, kept, original); !read.Done()) {
      failures.push_back({kept, "the user's own file kept here cannot be read: " + read.reason});
      continue;
    }
    adopted = true;
    if (entry != record.files.end()) {
      entry->second.original = original;
      continue;
    }
    // What stands in its place now is not known to be loadout's: noted as the user's own, it
    // counts as changed since unless it is, and so is never taken without a word.
    record.files.emplace(path, OpenLineFile{original, std::nullopt, original});
  }
  return adopted;
}

platform::Result WriteOpenLineRecord(platform::Files& files, const std::string& modName,
                                     const OpenLineRecord& record) {
  const std::string path = OpenLineRecordPath(modName);
  // Only file entries count here: a selection or refused entries alone do not keep the record
  // file. A record that is already gone counts as success.
  if (record.Empty()) {
    const platform::Result removed = files.Remove(path);
    return removed.Absent() ? platform::Result::Ok() : removed;
  }
  const platform::Result made = files.MakeFolder(std::string(kRecordsFolder));
  return made.Done() ? files.Replace(path, OpenLineRecordText(record)) : made;
}

// Looks through the records folder for names such as "Foo.open-line", reads the record of "Foo",
// and accepts it only if it has an original, its Written matches `now`, and the kept copy is still
// a plain file.
std::string KeptByAnotherMod(platform::Files& files, const std::string& modName,
                             const std::string& path, const platform::FileFingerprint& now) {
  constexpr std::string_view kSuffix = ".open-line";
  for (const platform::DirEntry& entry : files.List(std::string(kRecordsFolder)).entries) {
    const std::string& name = entry.name;
    if (entry.isFolder || name.size() <= kSuffix.size() ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
      continue;
    }
    const std::string other = name.substr(0, name.size() - kSuffix.size());
    // Letter case is ignored, so the mod's own record is not taken for another mod's.
    if (platform::AsciiLower(other) == platform::AsciiLower(modName)) continue;
    const OpenLineRecord record = ReadOpenLineRecord(files, other);
    const auto file = record.files.find(path);
    if (file == record.files.end() || !file->second.original || !file->second.Written(now)) {
      continue;
    }
    const std::string kept = OpenLineKeptPath(other, path);
    if (!files.IsLink(kept) && files.IsFile(kept)) return kept;
  }
  return {};
}

// Sorts the file into a case by its present fingerprint, then acts. The entry is erased only where
// the work succeeded or nothing was left to do, so after a failure a later call can try again.
void SettleOpenLineFile(platform::Files& files, const std::string& modName, const std::string& path,
                        OpenLineRecord& record, Cleanup& cleanup,
                        std::vector<WriteFailure>& failures,
                        std::vector<WriteFailure>* leftInPlace) {
  const auto entry = record.files.find(path);
  if (entry == record.files.end()) return;
  const std::string keptPath = OpenLineKeptPath(modName, path);
  const TouchedFile touched{path, OpenLineFileWords(path, modName)};
  platform::FileFingerprint now;
  const platform::Result read = ReadFingerprint(files, path, now);
  // An absent file goes on: its original is copied back if one is kept, otherwise just the entry
  // goes. Any other read failure stops here, since nothing may be overwritten unseen.
  if (!read.Done() && !read.Absent()) {
    failures.push_back({path, "cannot tell whether it changed: " + read.reason});
    return;
  }
  const bool kept = entry->second.original.has_value();
  // Must come before the Written check: if the original is A, loadout's content B, and the file
  // holds A, Written would say no and the file would be reported as changed by hand.
  if (read.Done() && kept && now == *entry->second.original) {
    // The user's own already (an Apply stopped before it replaced it): only the copy goes.
    const platform::Result removed = files.Remove(keptPath);
    if (!removed.Done() && !removed.Absent()) {
      failures.push_back({keptPath, removed.reason});
      return;
    }
    record.files.erase(entry);
    return;
  }
  // Content that another mod's Apply wrote is loadout's too, so it does not count as a change by
  // hand.
  if (read.Done() && !entry->second.Written(now) &&
      KeptByAnotherMod(files, modName, path, now).empty()) {
    cleanup.changedByHand.push_back(touched);
    return;
  }
  platform::Result result = platform::Result::Ok();
  if (kept) {
    if (files.IsLink(keptPath)) {
      result = platform::Result::Fail("the kept copy " + keptPath +
                                      " is a link: loadout follows no link there");
    } else {
      result = files.Copy(keptPath, path);
      // The copy goes only after it was put back. If this removal fails the entry stays, and the
      // next call finds the file equal to its original and removes just the copy.
      if (result.Done()) result = files.Remove(keptPath);
      if (result.Done()) cleanup.putBack.push_back(touched);
    }
  } else if (read.Done() && leftInPlace != nullptr) {
    leftInPlace->push_back(
        {path,
         "left in place: only loadout's record says that loadout wrote it, and with no "
         "history kept nothing could bring it back were that wrong; remove it yourself if "
         "it is loadout's (a restore that keeps history keeps a copy of what it removes)"});
  } else if (read.Done()) {
    result = files.Remove(path);
    if (result.Done()) cleanup.removed.push_back(touched);
  }
  if (!result.Done()) {
    failures.push_back({path, result.reason});
    return;
  }
  record.files.erase(entry);
}

}  // namespace loadout
