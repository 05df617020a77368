// The open-source line's server settings, "configs\server.cfg" in the game folder: one setting a
// line, its name, blanks, then its value, maybe quoted; "//" starts a comment.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace loadout {

inline constexpr std::string_view kServerSettingsPath = "configs\\server.cfg";
// The statistics file the server reads instead of "configs\weapons.ini" in realistic mode.
inline constexpr std::string_view kRealisticWeaponsPath = "configs\\weapons_realistic.ini";

// The value of the last line that sets `name` (the server takes each line in turn), or empty.
std::string ServerSetting(platform::Files& files, std::string_view name);

// Whether the settings put the server in realistic mode, where it reads its statistics from
// "configs\weapons_realistic.ini", never from the file loadout writes.
bool ServerInRealisticMode(platform::Files& files);

// What a user is told of realistic mode; empty when the server is not in it.
std::string RealisticModeText(platform::Files& files);

}  // namespace loadout
