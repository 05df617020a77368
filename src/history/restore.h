// Restore: puts a mod folder back as it was before loadout first applied it, from the mod's
// record.
#pragma once

#include <string>
#include <vector>

#include "history/cleanup.h"
#include "history/game_options.h"
#include "history/mod_record.h"
#include "library/failures.h"
#include "library/mod_name.h"
#include "platform/files.h"

namespace loadout {

struct RestoreReport {
  // Why nothing was done: a refused mod name, another Apply or restore at work.
  std::string refusal;
  // No record: loadout knows of no Apply of this mod here, so there is nothing to undo.
  bool nothingKnown = false;
  Cleanup cleanup;
  int foldersRemoved = 0;
  std::vector<WriteFailure> failures;
  // Entries of the records that name what no Apply writes: nothing was done for them, and a
  // restore again would do no more.
  std::vector<WriteFailure> refused;
  // The record stays when a file changed by hand keeps its original, or something failed.
  bool recordKept = false;
  // The record could not be read whole: the copy it was kept as.
  std::string recordSetAside;

  bool Succeeded() const { return refusal.empty() && failures.empty() && refused.empty(); }
};

// Removes every file the tool wrote that is unchanged since, or puts the kept original back in
// its place; keeps files changed by hand; removes the folders Applies made once they are empty;
// then the kept originals and the record. What is left to do stays in the record.
// `libraryRoot` tells what an Apply that ended half-way was writing.
// The restore is a step of the mod's history, which keeps `historySteps` steps (0: none).
RestoreReport RestoreMod(platform::Files& files, const std::string& libraryRoot,
                         const CheckedModName& modName, int historySteps = kDefaultHistorySteps);

}  // namespace loadout
