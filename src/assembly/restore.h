// Restore: puts a mod folder back as it was before loadout first applied it, from the mod's
// record, and status: what the record says of the mod now.
#pragma once

#include <string>
#include <vector>

#include "assembly/apply_report.h"
#include "assembly/mod_history.h"
#include "library/clean_option.h"
#include "library/mod_name.h"
#include "library/mod_record.h"
#include "platform/platform.h"

namespace loadout {

struct RestoreReport {
  // Why nothing was done: a refused mod name, another Apply or restore at work.
  std::string refusal;
  // No record: loadout knows of no Apply of this mod here, so there is nothing to undo.
  bool nothingKnown = false;
  Cleanup cleanup;
  int foldersRemoved = 0;
  std::vector<WriteFailure> failures;
  // The record stays when a file changed by hand keeps its original, or something failed.
  bool recordKept = false;
  // The record could not be read whole: the copy it was kept as.
  std::string recordSetAside;

  bool Succeeded() const { return refusal.empty() && failures.empty(); }
};

// Removes every file the tool wrote that is unchanged since, or puts the kept original back in
// its place; keeps files changed by hand; removes the folders Applies made once they are empty;
// then the kept originals and the record. What is left to do stays in the record.
// `libraryRoot` tells what an Apply that ended half-way was writing.
// The restore is a step of the mod's history, which keeps `historySteps` steps (0: none).
RestoreReport RestoreMod(platform::Files& files, const std::string& libraryRoot,
                         const CheckedModName& modName, int historySteps = kDefaultHistorySteps);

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

ModStatus ReadModStatus(platform::Files& files, const std::string& modName);

}  // namespace loadout
