// The mod's folder name comes from the library, which may come from anyone; it becomes a folder
// below "mods" and an argument on the game's command line, so it must be a plain name.
#pragma once

#include <string>

namespace loadout {

// Why `modName` cannot be used, or empty when it can.
std::string ModNameRefusal(const std::string& modName);

}  // namespace loadout
