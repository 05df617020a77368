// Undo: takes back the last step of a mod's history.
#pragma once

#include <string>
#include <vector>

#include "history/cleanup.h"
#include "history/history_steps.h"
#include "library/failures.h"
#include "library/mod_name.h"
#include "platform/files.h"

namespace loadout {

struct UndoReport {
  // Why nothing was done: a refused mod name, another Apply at work.
  std::string refusal;
  bool nothingToUndo = false;
  HistoryStep step;
  Cleanup cleanup;  // removed: created by the step; putBack: as before it; changedByHand
  // What failed: run undo again to finish.
  std::vector<WriteFailure> failures;
  // Entries of the step's index that name what no step writes: nothing was done for them, and an
  // undo again would do no more.
  std::vector<WriteFailure> refused;
  int stepsLeft = 0;

  bool Succeeded() const { return refusal.empty() && failures.empty() && refused.empty(); }
};

// Takes back the mod's last step: files it created go, files it replaced or removed come back,
// folders it made go once empty, folders it removed come back. A file changed since the step is
// kept and reported. The step goes when all is done; otherwise it stays for a second undo.
// `libraryRoot` names the stored selection, which the step may have written.
UndoReport UndoLastStep(platform::Files& files, const std::string& libraryRoot,
                        const CheckedModName& modName);

}  // namespace loadout
