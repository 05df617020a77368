// The two lines of the game that loadout builds mods for. The classic line reads a mod folder
// "mods\<ModName>"; the open-source line reads only the archive "mods\<ModName>.smod" and its
// server's own statistics file.
#pragma once

#include <optional>
#include <string_view>

#include "platform/files.h"

namespace loadout {

enum class GameLine { kClassic, kOpen };

// The window's choice of the open line, as the window and what points the user to it call it.
inline constexpr std::string_view kOpenLineChoice = "Open-source game";

// "classic" or "open", as the command line and the stored setting spell them.
std::string_view GameLineName(GameLine line);
std::optional<GameLine> ParseGameLine(std::string_view name);

// The line a game folder holds: the open line's program ("opensoldat" or "opensoldat.exe") with
// its base archive "soldat.smod" and no classic "soldat.exe"; the classic line otherwise, also
// where both are installed, since that is the line loadout served first.
GameLine DetectGameLine(platform::Files& files);

// The window's title: the mod's title, and on the open line what Apply builds for it.
// Where the mod goes for `line`: the mod folder "mods\<name>", or the open line's archive.
std::string ModPlacePath(const std::string& modName, GameLine line);

std::string LineTitle(const std::string& modTitle, const std::string& modName, GameLine line);

}  // namespace loadout
