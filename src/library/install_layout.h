// Where the tool finds its library and keeps its selection: everything lies in or beside the
// folder named like the executable without its extension.
#pragma once

#include <string>
#include <string_view>

#include "library/mod_name.h"
#include "platform/files.h"

namespace loadout {

// The window's path less its last four characters (".exe", ".bin"); a shorter path stays. The
// command line tool beside it, "<window>-cli" or "<window>-cli.exe", finds the same library.
std::string LibraryRootFromExecutable(const std::string& executablePath);

// A weapon variant's name and statistics files, below its folder.
inline constexpr std::string_view kVariantNameFile = "\\name.txt";
inline constexpr std::string_view kVariantStatsFile = "\\stats.ini";
// A team look's picture, at the top of its variant folder: the window shows it, Apply leaves it.
inline constexpr std::string_view kTeamPreviewFile = "\\pic.bmp";

std::string ModDescriptionPath(const std::string& libraryRoot);
std::string IconPath(const std::string& libraryRoot);
std::string SelectionFilePath(const std::string& libraryRoot);

// Why nothing can be done with the library: its folder is missing (the text says where it was
// looked for and what belongs in it). Empty when the folder is there.
// `givenWith` names the option that gave the folder ("--library"); empty for the default beside
// the program.
std::string LibraryRefusal(platform::Files& files, const std::string& libraryRoot,
                           const std::string& givenWith = {});

// Lines 1 and 2 of "mod.ini", verbatim; empty when missing.
struct ModDescription {
  std::string ModTitle;
  CheckedModName ModName;
};

ModDescription ReadModDescription(platform::Files& files, const std::string& libraryRoot);

}  // namespace loadout
