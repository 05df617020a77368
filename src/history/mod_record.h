// The record of a mod: what loadout's Applies wrote into it, each file with its source and a
// fingerprint to tell later whether it is still what was written; the mod's own files that
// Applies replaced, kept beside it; and the folders Applies made. One record per mod name, in
// the game folder, written whole or not at all.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/selection.h"
#include "platform/files.h"

namespace loadout {

using platform::FileFingerprint;
using platform::FingerprintOf;

// The fingerprint of a file; absent when there is none.
platform::Result ReadFingerprint(platform::Files& files, const std::string& path,
                                 FileFingerprint& fingerprint);

// Where a written file came from: a slot's variant, or one of the two weapon lists.
inline constexpr int kNamesListSource = 0;
inline constexpr int kStatsFileSource = -1;

struct RecordedFile {
  // What the file holds as written; for a pending file, what it held before, as an earlier Apply
  // wrote it, when `known`.
  FileFingerprint fingerprint;
  bool known = true;
  // Being written by an Apply that ended before its record did: it holds either what it held
  // before or what that Apply wrote, and anything else is someone else's.
  bool pending = false;
  // Its stamp as written, when the OS tells one: while the file bears it, it was not written
  // since (see ModWrites), and need not be read to know what it holds.
  platform::FileStamp stamp;
  int apply = 0;   // the Apply that wrote it last, counted from 1
  int source = 0;  // a slot 1 to 16, kNamesListSource or kStatsFileSource
  std::string variant;
};

// Paths are tails below the mod folder, as Apply joins them ("\weapons-gfx\ak74.bmp").
struct ModRecord {
  int applies = 0;
  ModSelection lastApplied;
  std::map<std::string, RecordedFile> files;
  // For pending files whose new content was known before it was written (the weapon lists): it.
  std::map<std::string, FileFingerprint> expected;
  // The mod's own files that an Apply replaced or removed, with their fingerprints; the copies
  // lie below KeptOriginalsFolder.
  std::map<std::string, FileFingerprint> keptOriginals;
  // Folders that Applies made ("\" is the mod folder itself).
  std::set<std::string> madeFolders;
  // Entries read from the record whose path is no plain path below the mod folder: refused, and
  // nothing is done for them (see IsPlainModTail). Never written back.
  std::vector<std::string> refusedEntries;

  bool Empty() const { return files.empty() && keptOriginals.empty() && madeFolders.empty(); }
};

std::string ModRecordText(const ModRecord& record);
// False, with `record` left empty, for text that is no record. Lines may end in CRLF or, as an
// editor may have saved them, in LF. An entry whose path is no plain path below the mod named
// `modName` is set apart in `refusedEntries`.
bool ParseModRecord(std::string_view text, ModRecord& record, const std::string& modName = "x");

// The mod's record; an empty one when it is missing or unreadable: nothing is known. For a caller
// that will write a new one (`setAside` given), a record that is there but cannot be read whole
// is first copied aside ("<record>.damaged-N"), so that nothing it knew is lost; `setAside` names
// the copy. A caller that only reads writes nothing.
// Copies a record that cannot be read whole to "<path>.damaged-N", a name not yet taken; the
// copy's path, or empty when none could be made.
std::string CopyDamagedAside(platform::Files& files, const std::string& path);

ModRecord ReadModRecord(platform::Files& files, const std::string& modName,
                        std::string* setAside = nullptr);

// What the reports say of a refused entry of the record.
std::string RefusedEntryReason(const std::string& entry);
platform::Result WriteModRecord(platform::Files& files, const std::string& modName,
                                const ModRecord& record);

// "slot 2 (HK MP5), variant Old", "the weapon names list", "the weapon statistics file".
std::string SourceWords(int source, const std::string& variant);

}  // namespace loadout
