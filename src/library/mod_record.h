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

#include "library/selection.h"
#include "platform/platform.h"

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
  FileFingerprint fingerprint;
  // Written by an Apply that ended before its record did: what it holds is not known.
  bool pending = false;
  int apply = 0;   // the Apply that wrote it last, counted from 1
  int source = 0;  // a slot 1 to 16, kNamesListSource or kStatsFileSource
  std::string variant;
};

// Paths are tails below the mod folder, as Apply joins them ("\weapons-gfx\ak74.bmp").
struct ModRecord {
  int applies = 0;
  ModSelection lastApplied;
  std::map<std::string, RecordedFile> files;
  // The mod's own files that an Apply replaced or removed, with their fingerprints; the copies
  // lie below KeptOriginalsDir.
  std::map<std::string, FileFingerprint> keptOriginals;
  // Folders that Applies made ("\" is the mod folder itself).
  std::set<std::string> madeFolders;

  bool Empty() const { return files.empty() && keptOriginals.empty() && madeFolders.empty(); }
};

std::string ModRecordText(const ModRecord& record);
// False, with `record` left empty, for text that is no record.
bool ParseModRecord(std::string_view text, ModRecord& record);

// The mod's record; an empty one when it is missing or unreadable: nothing is known.
ModRecord ReadModRecord(platform::Files& files, const std::string& modName);
platform::Result WriteModRecord(platform::Files& files, const std::string& modName,
                                const ModRecord& record);

// "slot 2 (HK MP5), variant Old", "the weapon names list", "the weapon statistics file".
std::string SourceWords(int source, const std::string& variant);

}  // namespace loadout
