// The open-source line's weapon statistics: its client never reads a mod's statistics file; its
// server reads "configs\weapons.ini" in the game folder at start, in other units than the classic
// file. Damage is a hundredth and Speed a tenth of the classic value (the fixed weapons the two
// lines share agree exactly so); the whole-number keys count the same ticks and rounds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/game_layout.h"
#include "library/game_line.h"
#include "library/per_slot.h"
#include "library/stat_rules.h"

namespace loadout {

// A classic value of the statistic `key` in the open line's units. Nothing for MovementAcc, whose
// units no shared weapon relates (the server keeps its own), for an empty value (the game's own
// default either way), and for a value that is no plain decimal number.
std::optional<std::string> OpenLineStatValue(std::string_view key, std::string_view value);

// The findings of a variant's nine values as the open line's server reads them: converted, and
// then by the same rules as the classic game (its reader takes the same types). A value that
// cannot be converted is left out of the server's file, and said so; MovementAcc is left to the
// server, and not judged.
std::vector<StatFinding> CheckOpenLineStats(const std::vector<std::string>& values);

// The findings by the rules of the line served.
std::vector<StatFinding> CheckStatsFor(GameLine line, const std::vector<std::string>& values);

struct OpenLineWeapons {
  std::string text;
  // "<section> <key>=<value>" for each value that is no plain decimal number: left out, so the
  // server keeps its own.
  std::vector<std::string> notConverted;
};

// The server's file: "[Info]" with the mod's name and a version, which the server requires, then
// a section per weapon slot from that slot's lines of "stats.ini" in `values`, converted. The six
// fixed weapons are left to the server's own values. Lines end in LF, as the game's own file does.
// Over `base`, the server's own file as it was: each converted value replaces its key there (or
// joins its section, or its section joins the file), and every other line, key, section and
// comment stays byte for byte, [Info] with its own name and version too.
OpenLineWeapons OpenLineWeaponsText(const std::string& modName,
                                    const PerSlot<std::vector<std::string>>& values,
                                    const std::string* base = nullptr);

}  // namespace loadout
