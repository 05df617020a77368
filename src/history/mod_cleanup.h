// Settling one file that earlier Applies wrote, or whose own copy they kept: removed when it is
// still as written, put back to the mod's own where a copy was kept, kept when changed since.
// Shared by a clean Apply and by restore.
#pragma once

#include <string>
#include <vector>

#include "history/cleanup.h"
#include "history/mod_record.h"
#include "library/failures.h"
#include "platform/files.h"

namespace loadout {

// Updates `record` for what was done: a file removed or put back leaves it; a changed file and a
// failed write stay, so that the next run can finish the job. A file an unfinished Apply was
// writing counts as written only when it holds what that Apply or an earlier one wrote (the
// variant's file in `libraryRoot`, a weapon list the record expected): anything else there is
// someone else's. True when the file is settled: removed, put back, or the mod's own already.
bool SettleFile(platform::Files& files, const std::string& libraryRoot, const std::string& modName,
                const std::string& tail, ModRecord& record, Cleanup& cleanup,
                std::vector<WriteFailure>& failures);

// Once kept, kept: takes every copy below the kept originals' folder (below `tail`) that the
// record does not name as the mod's own file, as it is, so that no later Apply replaces it and
// restore puts it back even when the record that named it was cut or lost. Links are passed over.
void AdoptKeptOriginals(platform::Files& files, const std::string& modName, ModRecord& record,
                        const std::string& tail = {});

// Removes what killed runs left of their temporary files in the mod's folders, its kept copies'
// folders, the records folder (those of this mod alone) and, for the open line, beside the mod's
// archive and the server's statistics file: they are recognised by their name and by their
// writer, which has ended.
void RemoveLeftoverTemporaries(platform::Files& files, const std::string& modName);

}  // namespace loadout
