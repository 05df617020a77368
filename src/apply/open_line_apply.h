// Apply for the open-source game line: the mod's archive "mods\<ModName>.smod", built whole from
// the user's own archive of that name (kept aside at the first Apply) with the chosen variants'
// files over it, and with "Use Modified Weapons" the server's statistics file.
#pragma once

#include <string>
#include <vector>

#include "apply/apply_input.h"
#include "apply/apply_report.h"
#include "platform/files.h"

namespace loadout {

// Writes through `files` (the history's): each file is replaced whole, after the user's own is
// kept aside. A file the chosen variants lack is noted in `report.lacking`: the game then takes
// its base content's. Without "Use Modified Weapons", a server file an earlier Apply wrote is
// put back as it was.
void WriteOpenLine(platform::Files& files, const ApplyInput& input, ApplyReport& report);

// The archive and server file an earlier Apply wrote that were changed since, and that this
// Apply would replace.
std::vector<TouchedFile> OpenLineFilesChangedSince(platform::Files& files, const ApplyInput& input);

}  // namespace loadout
