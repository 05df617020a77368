// What one Apply works from: the selection, the library it names variants of, and the mod.
#pragma once

#include <string>

#include "history/game_options.h"
#include "library/game_line.h"
#include "library/mod_name.h"
#include "library/selection.h"

namespace loadout {

struct ApplyInput {
  ModSelection selection;
  std::string libraryRoot;
  CheckedModName modName;
  // Also remove, or put back to the mod's own, the files that earlier variants left. Apply
  // remembers it for the game folder (ReadCleanOption).
  bool clean = false;
  // How many steps the mod's history keeps, this Apply's included; 0 keeps none, and drops
  // those kept before.
  int historySteps = kDefaultHistorySteps;
  // The classic line gets the mod folder; the open-source line the mod's archive and, with
  // "Use Modified Weapons", its server's statistics file.
  GameLine line = GameLine::kClassic;
};

}  // namespace loadout
