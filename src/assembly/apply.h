// Apply: builds the mod folder below the working folder from the chosen variants and stores the
// selection. It runs every step even when earlier ones failed, and reports what happened.
#pragma once

#include <string>
#include <vector>

#include "assembly/apply_input.h"
#include "assembly/apply_report.h"
#include "library/game_layout.h"
#include "platform/platform.h"

namespace loadout {

// Copies the slot's rows for its chosen variant, replacing targets.
void CopyVariantFiles(platform::Files& files, const ApplyInput& input, int slot,
                      ApplyReport& report);

// Refuses a ModName that is no plain folder name, writing nothing; otherwise makes the folders,
// writes or removes the weapon lists, copies slots 1 to 16 and writes the selection file.
ApplyReport Apply(platform::Files& files, const ApplyInput& input);

// The files each chosen variant lacks, without writing anything; "name.txt" and "stats.ini"
// count only when the weapon lists would be written.
PerSlot<std::vector<std::string>> FindLackingFiles(platform::Files& files, const ApplyInput& input);

}  // namespace loadout
