#include "library/install_layout.h"

namespace loadout {

std::string LibraryRootFromExecutable(const std::string& executablePath) {
  if (executablePath.size() < 4) return executablePath;
  return executablePath.substr(0, executablePath.size() - 4);
}

std::string ModDescriptionPath(const std::string& libraryRoot) {
  return libraryRoot + "\\mod.ini";
}

std::string IconPath(const std::string& libraryRoot) {
  return libraryRoot + "\\icon.ico";
}

std::string SelectionFilePath(const std::string& libraryRoot) {
  return libraryRoot + ".ini";
}

ModDescription ReadModDescription(platform::Files& files, const std::string& libraryRoot) {
  platform::TextReader reader = files.OpenText(ModDescriptionPath(libraryRoot));
  ModDescription description;
  description.ModTitle = reader.NextLine();
  description.ModName = CheckedModName(reader.NextLine());
  return description;
}

}  // namespace loadout
