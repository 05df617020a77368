#include "history/mod_record.h"

#include <charconv>
#include <functional>
#include <vector>

#include "history/record_fields.h"
#include "library/game_layout.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout {

namespace {

constexpr std::string_view kHeader = "loadout mod record 1";
// A record lists a few hundred files; anything far larger is no record.
constexpr std::size_t kMaxRecordBytes = 16 * 1024 * 1024;

// Each kind of line after its kind and a tab: false for a line that is no record's. `tailOk`
// says whether a path may be taken; an entry whose path may not is set apart, whole.
using TailOk = std::function<bool(std::string_view tail, bool folder)>;

bool ParseSelectionLine(std::string_view rest, ModRecord& record) {
  const auto f = TabFields(rest, 2);
  int slot = 0;
  if (f.size() != 2 || !ParseNumber(f[0], slot) || slot < 1 || slot > kSlotCount) return false;
  record.lastApplied.Variant(slot) = std::string(f[1]);
  return true;
}

// "original" and "expects": a path and a fingerprint.
bool ParsePrintLine(std::string_view kind, std::string_view rest, ModRecord& record,
                    const TailOk& tailOk, bool& refused) {
  const auto f = TabFields(rest, 3);
  FileFingerprint print;
  if (f.size() != 3 || !ParseNumber(f[1], print.size) || !ParseNumber(f[2], print.hash, 16)) {
    return false;
  }
  if (!tailOk(f[0], false)) {
    refused = true;
    return true;
  }
  (kind == "original" ? record.keptOriginals : record.expected)[std::string(f[0])] = print;
  return true;
}

// "file" and "pending": a path, its fingerprint, the Apply that wrote it, its source.
bool ParseFileLine(std::string_view kind, std::string_view rest, ModRecord& record,
                   const TailOk& tailOk, bool& refused) {
  const auto f = TabFields(rest, 6);
  RecordedFile file;
  file.pending = kind == "pending";
  if (f.size() != 6 || !ParseNumber(f[3], file.apply) || !ParseNumber(f[4], file.source) ||
      file.source < kStatsFileSource || file.source > kSlotCount) {
    return false;
  }
  file.known = !file.pending || f[1] != "-" || f[2] != "-";
  if (file.known && (!ParseNumber(f[1], file.fingerprint.size) ||
                     !ParseNumber(f[2], file.fingerprint.hash, 16))) {
    return false;
  }
  if (!tailOk(f[0], false)) {
    refused = true;
    return true;
  }
  file.variant = std::string(f[5]);
  record.files[std::string(f[0])] = std::move(file);
  return true;
}

// "stamp" follows its file's line.
bool ParseStampLine(std::string_view rest, ModRecord& record, const TailOk& tailOk, bool& refused) {
  const auto f = TabFields(rest, 3);
  platform::FileStamp stamp;
  if (f.size() != 3 || !ParseNumber(f[1], stamp.modified) || !ParseNumber(f[2], stamp.id)) {
    return false;
  }
  if (!tailOk(f[0], false)) {
    refused = true;
    return true;
  }
  // Of a file the record does not know as written, a stamp tells nothing.
  const auto file = record.files.find(std::string(f[0]));
  if (file == record.files.end() || file->second.pending) return true;
  stamp.size = file->second.fingerprint.size;
  file->second.stamp = stamp;
  return true;
}

// Parses one line; false for a line that is no record's.
bool ParseLine(std::string_view line, ModRecord& record, const TailOk& tailOk) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return false;
  const std::string_view kind = line.substr(0, tab);
  const std::string_view rest = line.substr(tab + 1);
  bool refused = false;
  bool parsed = false;
  if (kind == "applies") {
    parsed = ParseNumber(rest, record.applies) && record.applies >= 0;
  } else if (kind == "selection") {
    parsed = ParseSelectionLine(rest, record);
  } else if (kind == "modified-weapons") {
    record.lastApplied.useModifiedWeapons = rest == "1";
    parsed = rest == "1" || rest == "0";
  } else if (kind == "folder") {
    refused = !tailOk(rest, true);
    if (!refused) record.madeFolders.insert(std::string(rest));
    parsed = true;
  } else if (kind == "original" || kind == "expects") {
    parsed = ParsePrintLine(kind, rest, record, tailOk, refused);
  } else if (kind == "file" || kind == "pending") {
    parsed = ParseFileLine(kind, rest, record, tailOk, refused);
  } else if (kind == "stamp") {
    parsed = ParseStampLine(rest, record, tailOk, refused);
  }
  if (refused) record.refusedEntries.push_back(platform::Abridged(line, 200));
  return parsed;
}

}  // namespace

platform::Result ReadFingerprint(platform::Files& files, const std::string& path,
                                 FileFingerprint& fingerprint) {
  std::string bytes;
  const platform::Result read = files.ReadBytes(path, bytes, platform::kMaxCopySize);
  if (read.Done()) fingerprint = FingerprintOf(bytes);
  return read;
}

std::string ModRecordText(const ModRecord& record) {
  std::string text;
  platform::AppendLine(text, kHeader);
  platform::AppendLine(text, "applies\t" + std::to_string(record.applies));
  for (const auto [slot, variant] : record.lastApplied.variants) {
    platform::AppendLine(text, "selection\t" + std::to_string(slot) + "\t" + variant);
  }
  platform::AppendLine(text, std::string("modified-weapons\t") +
                                 (record.lastApplied.useModifiedWeapons ? "1" : "0"));
  for (const std::string& folder : record.madeFolders)
    platform::AppendLine(text, "folder\t" + folder);
  for (const auto& [kind, prints] :
       {std::pair{"original\t", &record.keptOriginals}, std::pair{"expects\t", &record.expected}}) {
    for (const auto& [tail, print] : *prints) {
      platform::AppendLine(
          text, kind + tail + "\t" + std::to_string(print.size) + "\t" + Hex(print.hash));
    }
  }
  for (const auto& [tail, file] : record.files) {
    const std::string print =
        !file.known ? "-\t-"
                    : std::to_string(file.fingerprint.size) + "\t" + Hex(file.fingerprint.hash);
    platform::AppendLine(text, (file.pending ? "pending\t" : "file\t") + tail + "\t" + print +
                                   "\t" + std::to_string(file.apply) + "\t" +
                                   std::to_string(file.source) + "\t" + file.variant);
    if (!file.pending && file.stamp.Known()) {
      platform::AppendLine(text, "stamp\t" + tail + "\t" + std::to_string(file.stamp.modified) +
                                     "\t" + std::to_string(file.stamp.id));
    }
  }
  return text;
}

namespace {

// `lenient`: a line that is no record's is passed over rather than ending the parse.
bool ParseRecordText(std::string_view text, ModRecord& record, const std::string& modName,
                     bool lenient) {
  record = ModRecord();
  const auto tailOk = [&modName](std::string_view tail, bool folder) {
    return IsPlainModTail(tail, modName, folder);
  };
  std::size_t lineNumber = 0;
  bool ok = true;
  while (ok && !text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;  // every line ends with a line feed
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.remove_prefix(end + 1);
    ok = lineNumber++ == 0 ? line == kHeader : ParseLine(line, record, tailOk) || lenient;
  }
  if (lenient && lineNumber > 0 && ok) return true;
  if (!ok || !text.empty() || lineNumber == 0) {
    record = ModRecord();
    return false;
  }
  return true;
}

}  // namespace

bool ParseModRecord(std::string_view text, ModRecord& record, const std::string& modName) {
  return ParseRecordText(text, record, modName, false);
}

std::string CopyDamagedAside(platform::Files& files, const std::string& path) {
  for (int n = 1; n < 100; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    if (files.IsFile(aside)) continue;
    return files.Copy(path, aside).Done() ? aside : std::string();
  }
  return {};
}

ModRecord ReadModRecord(platform::Files& files, const std::string& modName, std::string* setAside) {
  std::string text;
  ModRecord record;
  const std::string path = ModRecordPath(modName);
  const platform::Result read = files.ReadBytes(path, text, kMaxRecordBytes);
  if (read.Absent() || (read.Done() && ParseModRecord(text, record, modName))) return record;
  // There, but not a record that can be read whole: kept aside under a name of its own by a caller
  // that will write a new one; one who only reads it writes nothing.
  if (setAside != nullptr) *setAside = CopyDamagedAside(files, path);
  // What can still be read is known: the lines before a cut, those around a line of junk. Each
  // entry's path is checked as ever, so nothing it names lies outside the mod.
  if (read.Done()) ParseRecordText(text, record, modName, true);
  return record;
}

std::string RefusedEntryReason(const std::string& entry) {
  return "an entry of the record was refused, and nothing was done for it: its path is no plain "
         "path inside the mod folder (" +
         entry + ")";
}

platform::Result WriteModRecord(platform::Files& files, const std::string& modName,
                                const ModRecord& record) {
  return files.Replace(ModRecordPath(modName), ModRecordText(record));
}

std::string SourceWords(int source, const std::string& variant) {
  if (source == kNamesListSource) return "the weapon names list";
  if (source == kStatsFileSource) return "the weapon statistics file";
  return SlotWords(source) + ", variant " + variant;
}

}  // namespace loadout
