// The two files Apply writes from the variants' own text files when "Use Modified Weapons" is
// ticked: the weapon names list and the weapon statistics file.
#pragma once

#include <string>

#include "apply/apply_input.h"
#include "apply/apply_report.h"
#include "apply/open_line_weapons.h"
#include "platform/files.h"

namespace loadout {

// Seventeen CRLF lines: each weapon slot's first line of "name.txt" ("0" means the variant's
// folder name), and three fixed names. Each variant file is read once; those missing are noted
// in `report`.
std::string WeaponNamesText(platform::Files& files, const ApplyInput& input, ApplyReport& report);

// 218 CRLF lines: "[Info]", then one section per weapon, from the first nine lines of each
// variant's "stats.ini" or from the fixed values.
std::string WeaponStatsText(platform::Files& files, const ApplyInput& input, ApplyReport& report);

// The open-source line's server statistics file from each weapon slot's "stats.ini", read as the
// classic file reads it (and judged the same way), in the server's units.
OpenLineWeapons OpenLineServerWeapons(platform::Files& files, const ApplyInput& input,
                                      ApplyReport& report, const std::string* base = nullptr);

}  // namespace loadout
