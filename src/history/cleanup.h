// What a clean Apply, a restore or an undo did with the files of a mod that loadout wrote.
#pragma once

#include <string>
#include <vector>

namespace loadout {

// A file of the mod that was dealt with, and where it came from.
struct TouchedFile {
  std::string path;
  std::string source;  // "slot 2 (HK MP5), variant Old"
};

struct Cleanup {
  std::vector<TouchedFile> removed;        // still as written: removed
  std::vector<TouchedFile> putBack;        // the mod's own file put back in their place
  std::vector<TouchedFile> changedByHand;  // changed since they were written: kept
};

}  // namespace loadout
