// Apply: builds the mod folder below the working folder from the chosen variants and stores the
// selection. It runs every step even when earlier ones failed, and reports what happened.
#pragma once

#include <string>
#include <vector>

#include "apply/apply_input.h"
#include "apply/apply_report.h"
#include "library/game_layout.h"
#include "platform/files.h"

namespace loadout {

// Refuses a missing library or a ModName that is no plain folder name, writing nothing; otherwise
// makes the folders, writes or removes the weapon lists, copies slots 1 to 16, for a clean Apply
// settles what earlier variants left, records what it wrote and writes the selection file.
ApplyReport Apply(platform::Files& files, const ApplyInput& input);

// The files of the mod that an earlier Apply wrote, that were changed by hand since, and that this
// Apply would replace (it keeps each in the mod's history first): asked before, so that no hand
// edit goes without a word.
std::vector<TouchedFile> HandEditsApplyWouldReplace(platform::Files& files,
                                                    const ApplyInput& input);

// What Apply would report lacking, without writing anything: the files each chosen variant lacks
// ("name.txt" and "stats.ini" count only when the weapon lists would be written), the slots
// with no variant chosen, and the statistics the game would reject or misread.
ApplyReport FindLackingFiles(platform::Files& files, const ApplyInput& input);

}  // namespace loadout
