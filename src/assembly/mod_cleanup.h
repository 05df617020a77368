// Settling one file that earlier Applies wrote, or whose own copy they kept: removed when it is
// still as written, put back to the mod's own where a copy was kept, kept when changed since.
// Shared by a clean Apply and by restore.
#pragma once

#include <string>
#include <vector>

#include "assembly/apply_report.h"
#include "library/mod_record.h"
#include "platform/platform.h"

namespace loadout {

// Updates `record` for what was done: a file removed or put back leaves it; a changed file and a
// failed write stay, so that the next run can finish the job.
void SettleFile(platform::Files& files, const std::string& modName, const std::string& tail,
                ModRecord& record, Cleanup& cleanup, std::vector<WriteFailure>& failures);

// Makes each missing folder on the way to `path`, a file's path relative to the working folder.
// False with the reason in `failure`.
bool MakeFoldersTo(platform::Files& files, const std::string& path, platform::Result& failure);

}  // namespace loadout
