// The open-source line's server settings, "configs\server.cfg" in the game folder, read as the
// server reads them: each line a command, its words parted by blanks or quoted; a line whose
// first word begins with "//" is skipped, and a setting takes its value only from a line of
// exactly two words whose first is its name, spelt as the server spells it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace loadout {

inline constexpr std::string_view kServerSettingsPath = "configs\\server.cfg";
// The statistics file the server reads instead of "configs\weapons.ini" in realistic mode.
inline constexpr std::string_view kRealisticWeaponsPath = "configs\\weapons_realistic.ini";
inline constexpr int kDefaultServerPort = 23073;

// The words of one settings line as the server parts them.
std::vector<std::string> SettingWords(std::string_view line);

// The value of every line that sets `name`, in the order the server takes them.
std::vector<std::string> ServerSettingValues(platform::Files& files, std::string_view name);

// The port the server takes: "net_port" where a line sets it to a number from 0 to 65535 as
// the server reads numbers (a word that is no number reads as 0), else 23073.
int ServerPort(platform::Files& files);

// Whether the settings put the server in realistic mode, where it reads its statistics from
// "configs\weapons_realistic.ini", never from the file loadout writes.
bool ServerInRealisticMode(platform::Files& files);

// What a user is told of realistic mode; empty when the server is not in it.
std::string RealisticModeText(platform::Files& files);

}  // namespace loadout
