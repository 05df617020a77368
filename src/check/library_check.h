// The whole library checked the way the window and Apply read it: every variant of every slot,
// its files, pictures and text files, the folders that are no slot, "mod.ini" and "icon.ico".
#pragma once

#include <string>
#include <vector>

#include "library/game_line.h"
#include "platform/files.h"

namespace loadout {

struct LibraryFinding {
  int slot = 0;         // 0 for the library itself
  std::string folder;   // the slot's folder, or a folder that is no slot; empty for the library
  std::string variant;  // empty where the finding is not about one variant
  std::string file;     // below the variant, or the library file ("mod.ini"); may be empty
  bool error = true;    // false: a warning, the library still works
  std::string what;     // what is wrong
  std::string todo;     // what to do about it
};

struct LibraryCheckReport {
  std::vector<LibraryFinding> findings;
  int variants = 0;  // variant folders checked, each shared folder's once

  int Count(bool errors) const;
};

// `line`: the game line whose rules judge the variants' statistics.
LibraryCheckReport CheckLibrary(platform::Files& files, const std::string& libraryRoot,
                                GameLine line = GameLine::kClassic);

// "error: slot 3 (Ak-74), "Green", stats.ini: … — …": one line, the same in the window and the
// command line tool.
std::string FindingLine(const LibraryFinding& finding);

// Every finding's line, then "2 errors and 1 warning in 30 variants." (or that all is well).
std::string LibraryCheckText(const LibraryCheckReport& report);

}  // namespace loadout
