#include "library/game_layout.h"

namespace loadout {

std::string ModOutputDir(const std::string& modName) {
  return std::string(kModsFolder) + "\\" + modName;
}

std::string WeaponNamesPath(const std::string& modName) {
  return ModOutputDir(modName) + "\\txt\\weaponnames.txt";
}

std::string WeaponStatsPath(const std::string& modName) {
  return ModOutputDir(modName) + "\\weapons.ini";
}

std::string LaunchScriptPath(const std::string& modName) {
  return modName + ".bat";
}

std::string ApplyLockPath(const std::string& modName) {
  return ModOutputDir(modName) + ".loadout-lock";
}

bool IsInModsFolder(std::string_view path) {
  return path.size() > kModsFolder.size() && path.substr(0, kModsFolder.size()) == kModsFolder &&
         path[kModsFolder.size()] == '\\';
}

}  // namespace loadout
