// The weapon statistics file read back: what a mod's "weapons.ini" holds for a weapon, for those
// who take a mod's statistics into variants (import, new-variant).
#pragma once

#include <string>
#include <vector>

namespace loadout {

// The nine values the weapon statistics file `statsText` holds for the slot's weapon, empty
// where it holds none (the game's default).
std::vector<std::string> StatsOfWeapon(const std::string& statsText, int slot);

}  // namespace loadout
