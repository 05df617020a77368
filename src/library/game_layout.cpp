#include "library/game_layout.h"

namespace loadout {

std::string ModOutputDir(const std::string& modName) {
  return std::string(kModsFolder) + "\\" + modName;
}

std::string ModFilePath(const std::string& modName, const std::string& tail) {
  return ModOutputDir(modName) + tail;
}

std::string LaunchScriptPath(const std::string& modName) {
  return modName + ".bat";
}

std::string ApplyLockPath(const std::string& modName) {
  return ModOutputDir(modName) + ".loadout-lock";
}

std::string ModRecordPath(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".record";
}

std::string KeptOriginalsDir(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".originals";
}

std::string KeptOriginalPath(const std::string& modName, const std::string& tail) {
  return KeptOriginalsDir(modName) + tail;
}

std::string CleanOptionPath() {
  return std::string(kRecordsFolder) + "\\clean-apply.ini";
}

bool IsInModsFolder(std::string_view path) {
  return path.size() > kModsFolder.size() && path.substr(0, kModsFolder.size()) == kModsFolder &&
         path[kModsFolder.size()] == '\\';
}

}  // namespace loadout
