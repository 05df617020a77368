// One variant checked the way the window and Apply read it: the files its slot's rows read, its
// pictures, its text files, and the files no row reads.
#pragma once

#include <string>
#include <vector>

#include "check/library_check.h"
#include "platform/files.h"

namespace loadout {

// Adds the findings of the variant of `slot` (and of the slots that share its folder) to
// `findings`.
// `line`: the game line whose rules judge the statistics.
void CheckVariant(platform::Files& files, const std::string& libraryRoot, int slot,
                  const std::string& variant, std::vector<LibraryFinding>& findings,
                  GameLine line = GameLine::kClassic);

// What a picture or icon file at `path` is found to be: nothing when it can be drawn.
// `shown` names it in the finding; `icon` reads it as "icon.ico".
void CheckPictureFile(platform::Files& files, const std::string& path, LibraryFinding where,
                      bool icon, std::vector<LibraryFinding>& findings);

}  // namespace loadout
