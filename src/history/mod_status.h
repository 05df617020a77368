// Status: what the record and the history say of a mod now.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/history_steps.h"
#include "history/mod_record.h"
#include "library/selection.h"
#include "platform/files.h"

namespace loadout {

// A file of the mod that an earlier Apply wrote and the last did not.
struct LeftFile {
  std::string path;
  RecordedFile file;
  bool changed = false;  // changed since it was written
};

struct ModStatus {
  ModRecord record;
  std::vector<LeftFile> left;
  std::vector<HistoryStep> history;  // oldest first
};

// `selection`: the stored selection's file, counted among what a step kept.
ModStatus ReadModStatus(platform::Files& files, const std::string& modName,
                        const std::string& selection);

// One of the open line's two files: "written" (holds what loadout wrote), "changed" (since),
// "absent", or "not-written" (loadout wrote none there: the user's own, or nothing).
struct OpenLineFileState {
  std::string path;
  std::string state;
};

struct OpenLineStatus {
  std::optional<ModSelection> applied;   // the selection the archive was last built from
  std::vector<OpenLineFileState> files;  // the archive, then the server's statistics file
};

// What the open line's record says of the mod, each file read by its exact name.
OpenLineStatus ReadOpenLineStatus(platform::Files& files, const std::string& modName);

}  // namespace loadout
