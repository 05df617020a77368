/*
 * Derives the library's folder from the program's path, and the paths of its files from that
 * folder. The description and icon lie inside it, while the selection file lies beside it, as the
 * folder's name with ".ini" added. ReadModDescription does not check for the folder itself;
 * LibraryRefusal is what turns a missing one into a message.
 */
#include "library/install_layout.h"

#include "platform/text.h"

namespace loadout {

std::string LibraryRootFromExecutable(const std::string& executablePath) {
  const std::string_view path = executablePath;
  for (const std::string_view cli : {std::string_view("-cli.exe"), std::string_view("-cli")}) {
    // Tested before the plain cut of four characters, which would turn "loadout-cli.exe" into
    // "loadout-cli" and so look for another folder.
    if (path.size() > cli.size() &&
        platform::EqualIgnoringAsciiCase(path.substr(path.size() - cli.size()), cli)) {
      return std::string(path.substr(0, path.size() - cli.size()));
    }
  }
  if (executablePath.size() < 4) return executablePath;
  // Cut by length, not at a dot: "loadout.bin" has 11 characters and keeps 7, "loadout".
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

std::string LibraryRefusal(platform::Files& files, const std::string& libraryRoot,
                           const std::string& givenWith) {
  if (files.IsFolder(libraryRoot)) return {};
  const std::string where =
      givenWith.empty()
          ? "It lies beside the program, named like the window's program without its extension "
            "(\"loadout\" beside loadout.exe, loadout.bin and loadout-cli)"
          : "That is the folder given with " + givenWith;
  return "The variant library is missing: there is no folder \"" + files.NativePath(libraryRoot) +
         "\". " + where +
         "; a library holds mod.ini (the mod's title, then its folder name below \"mods\"), "
         "icon.ico, and one folder per slot (1 to 9, 0, socom, knife, chain, law, gostek) with a "
         "folder for each variant.";
}

ModDescription ReadModDescription(platform::Files& files, const std::string& libraryRoot) {
  platform::TextReader reader = files.OpenText(ModDescriptionPath(libraryRoot));
  ModDescription description;
  // Each NextLine moves the reader on, so the title must be read before the name.
  description.ModTitle = reader.NextLine();
  description.ModName = CheckedModName(reader.NextLine());
  return description;
}

}  // namespace loadout
