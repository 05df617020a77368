// The two-line script Play writes into the game folder to start the game with the mod.
#pragma once

#include <string>

#include "platform/platform.h"

namespace loadout {

std::string LaunchScriptPath(const std::string& modName);  // ModName + ".bat", relative
std::string LaunchScriptText(const std::string& modName);

// Refuses a ModName that is no plain name (the reason is returned in the result), else writes
// the script.
platform::Result WriteLaunchScript(platform::Files& files, const std::string& modName);

}  // namespace loadout
