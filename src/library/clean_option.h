// Whether Apply also removes the files that earlier variants left in the mod: an option of the
// game folder, remembered by the Apply that used it.
#pragma once

#include "platform/platform.h"

namespace loadout {

// Off unless set.
bool ReadCleanOption(platform::Files& files);
platform::Result WriteCleanOption(platform::Files& files, bool clean);

}  // namespace loadout
