// Status: what the record and the history say of a mod now.
#pragma once

#include <string>
#include <vector>

#include "history/history_steps.h"
#include "history/mod_record.h"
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

}  // namespace loadout
