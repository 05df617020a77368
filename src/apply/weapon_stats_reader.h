// The weapon statistics file read back as the game reads it: sections and keys without regard to
// letter case, names and values without the blanks around them, the first of two equal keys. For
// those who take a mod's statistics into variants (import, new-variant).
#pragma once

#include <string>
#include <vector>

namespace loadout {

struct WeaponStats {
  bool sectionFound = false;
  // The nine values, in the order of a variant's "stats.ini"; empty where the section holds none
  // (the game's default).
  std::vector<std::string> values;
  // Each line of the section that gives no statistic, as the file holds it, with why: a key that
  // is none of the nine, a second value of one, a line that is no key and value.
  std::vector<std::string> notTaken;
  // The keys of the nine that the section does not hold.
  std::vector<std::string> absent;
};

// What `statsText` holds for the slot's weapon.
WeaponStats ReadWeaponStats(const std::string& statsText, int slot);

// Its nine values alone.
std::vector<std::string> StatsOfWeapon(const std::string& statsText, int slot);

}  // namespace loadout
