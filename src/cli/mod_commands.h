// restore and status: the mod as loadout's record knows it.
#pragma once

#include <ostream>

#include "cli/cli.h"
#include "cli/options.h"

namespace loadout::cli {

// Puts the mod back as it was before loadout's first Apply; asks nothing, prints what it did.
int Restore(const Options& options, std::ostream& out, std::ostream& err,
            const FilesFactory& makeFiles);

// Per slot the variant applied last, then the files that earlier variants left in the mod.
int Status(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace loadout::cli
