// What loadout knows of the two files it writes for the open-source game line: the mod's archive
// and the server's statistics file. For each, the fingerprint of what loadout wrote last, and
// whether the user's own file that it replaced is kept aside, to be given back by restore.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/cleanup.h"
#include "library/failures.h"
#include "library/selection.h"
#include "platform/files.h"

namespace loadout {

struct OpenLineFile {
  // What loadout wrote there last; until it writes, what the user's own file held.
  platform::FileFingerprint written;
  // What an Apply is writing there, noted before it writes: until the record says otherwise the
  // file holds either.
  std::optional<platform::FileFingerprint> incoming;
  // The user's own file, kept at OpenLineKeptPath.
  std::optional<platform::FileFingerprint> original;

  // Whether the file holds what loadout wrote or was writing.
  bool Written(const platform::FileFingerprint& now) const {
    return now == written || (incoming && now == *incoming);
  }
  // Whether the file was changed since, by hand or another tool: neither loadout's nor the
  // user's own that an Apply stopped before replacing.
  bool ChangedSince(const platform::FileFingerprint& now) const {
    return !Written(now) && original != now;
  }
};

// Keyed by the file's path relative to the game folder.
struct OpenLineRecord {
  std::map<std::string, OpenLineFile> files;
  // The selection the archive was last built from, when an Apply wrote it.
  std::optional<ModSelection> applied;
  // Lines that name a path other than the two files: refused, and never written back.
  std::vector<std::string> refusedEntries;

  bool Empty() const { return files.empty(); }
};

// Takes the two files by their exact names from now on, as the game and its server open them on
// a file system that tells letter cases apart. Returns the files beside them whose names differ
// in letter case alone, each with the file of the two it stands beside: neither program reads
// them, and loadout leaves them as they are.
std::vector<TouchedFile> TakeOpenLineFilesExactly(platform::Files& files,
                                                  const std::string& modName);

// Where the user's own file at `path` (one of the two) is kept.
std::string OpenLineKeptPath(const std::string& modName, const std::string& path);

// Whether `path` is one of the two files: the mod's archive or the server's statistics file.
bool IsOpenLineTarget(std::string_view path, const std::string& modName);

// "the mod's archive" or "the server's statistics", as reports name the file at `path`.
std::string OpenLineFileWords(const std::string& path, const std::string& modName);

// Whether a history step of `modName` may name `path`: the two files, the record and the kept
// copies (`folder`: the folder of the kept copies). The record and the history are outside input;
// nothing else outside the mod folder is written for the open line.
bool IsOpenLinePath(std::string_view path, const std::string& modName, bool folder);

std::string OpenLineRecordText(const OpenLineRecord& record);
// False for text that is no record, or one with lines that are none (the others are read). An
// entry for any path but the two files is set apart.
bool ParseOpenLineRecord(std::string_view text, const std::string& modName, OpenLineRecord& record);
// The mod's record for the open line: empty when there is none, the lines that can be read when
// it is damaged. A damaged one is copied aside first when `setAside` is given, which then names
// the copy.
OpenLineRecord ReadOpenLineRecord(platform::Files& files, const std::string& modName,
                                  std::string* setAside = nullptr);

// Gives each copy of the user's own file that is kept aside an entry in `record` that names it,
// whatever became of the record (lost, damaged, taken back by an undo): a kept original is never
// lost track of, and so never written over. True when an entry was added or completed.
bool AdoptKeptOriginals(platform::Files& files, const std::string& modName, OpenLineRecord& record,
                        std::vector<WriteFailure>& failures);
// Writes the record whole, or removes it when it names nothing.
platform::Result WriteOpenLineRecord(platform::Files& files, const std::string& modName,
                                     const OpenLineRecord& record);

// Where another mod's record keeps the user's own file for `path`, when that mod's Apply wrote the
// file as it is now (`now`): the server's statistics file is one for every mod of the game
// folder, and what one mod wrote is loadout's to the others, not the user's. Empty otherwise.
std::string KeptByAnotherMod(platform::Files& files, const std::string& modName,
                             const std::string& path, const platform::FileFingerprint& now);

// Puts the file at `path` back as it was before loadout first wrote it: the user's own file comes
// back, or loadout's goes, and its entry goes. A file changed since loadout wrote it stays, with
// its entry and what is kept for it. With `leftInPlace`, no history keeps what is removed: a file
// that only the record says loadout wrote (no original kept) is not removed on that word alone,
// but named there and left; the record is outside input.
void SettleOpenLineFile(platform::Files& files, const std::string& modName, const std::string& path,
                        OpenLineRecord& record, Cleanup& cleanup,
                        std::vector<WriteFailure>& failures,
                        std::vector<WriteFailure>* leftInPlace = nullptr);

}  // namespace loadout
