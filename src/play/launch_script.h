// Play: the two-line script written into the game folder that starts the game with the mod, and
// the desktop's "open" of it.
#pragma once

#include <functional>
#include <string>

#include "library/mod_name.h"
#include "platform/files.h"

namespace loadout {

std::string LaunchScriptText(const std::string& modName);

// Asks the desktop to run a script, given by its path relative to the game folder.
using OpenScriptFunction = std::function<platform::Result(const std::string& script)>;

// Refuses a mod name that is no plain name, and a working folder without the game (the reason is
// returned in the result); absent when the mod folder is not there; otherwise writes the launch
// script and asks `open` to run it.
platform::Result Play(platform::Files& files, const CheckedModName& modName,
                      const OpenScriptFunction& open);

// Why the game could not be started.
std::string PlayFailedText(const std::string& reason);

// Asked when Play finds no mod folder (`reason`: what Play said).
std::string NoModFolderQuestion(const std::string& reason);

}  // namespace loadout
