// The game folder as Apply and Play write it: the mod folder "mods\<ModName>" with its
// sub-folders and two text files, and the launch script. Every path is relative to the game
// folder, Apply's and Play's working folder, and joined with "\".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace loadout {

// The game's folder of mods; the game loads "mods\<ModName>".
inline constexpr std::string_view kModsFolder = "mods";
// Ends the name of the lock file beside a mod folder that one writer of the mod holds at a time.
inline constexpr std::string_view kLockSuffix = ".loadout-lock";
// The game's program, which the launch script starts from the game folder.
inline constexpr std::string_view kGameProgram = "soldat.exe";

// The mod's folders below ModOutputDir, in the order Apply makes them.
inline constexpr std::array<std::string_view, 11> kOutputFolders = {"\\",
                                                                    "\\interface-gfx",
                                                                    "\\interface-gfx\\guns",
                                                                    "\\weapons-gfx",
                                                                    "\\sfx",
                                                                    "\\txt",
                                                                    "\\anims",
                                                                    "\\gostek-gfx",
                                                                    "\\gostek-gfx\\ranny",
                                                                    "\\gostek-gfx\\team2",
                                                                    "\\gostek-gfx\\team2\\ranny"};

// The two text files below ModOutputDir.
inline constexpr std::string_view kWeaponNamesTail = "\\txt\\weaponnames.txt";
inline constexpr std::string_view kWeaponStatsTail = "\\weapons.ini";

std::string ModOutputDir(const std::string& modName);  // "mods\<name>"
// A file below the mod folder: ModOutputDir + `tail` ("\weapons-gfx\ak74.bmp").
std::string ModFilePath(const std::string& modName, const std::string& tail);
std::string LaunchScriptPath(const std::string& modName);  // "<name>.bat"
// Held by one Apply of the mod at a time; beside the mod folder, which holds only what the game
// reads.
std::string ApplyLockPath(const std::string& modName);  // "mods\<name>.loadout-lock"

// What loadout knows of each mod it wrote: beside the mods folder, since the mod folder holds only
// what the game reads. Per mod, a record of the files its Applies wrote, and the mod's own files
// that they replaced, kept so that they can be put back.
inline constexpr std::string_view kRecordsFolder = "loadout-records";
std::string ModRecordPath(const std::string& modName);        // "loadout-records\<name>.record"
std::string KeptOriginalsFolder(const std::string& modName);  // "loadout-records\<name>.originals"
// Where the mod's own file at `tail` is kept: KeptOriginalsFolder + `tail`.
std::string KeptOriginalPath(const std::string& modName, const std::string& tail);
// Whether Apply also removes what earlier variants left, remembered for the game folder.
std::string CleanOptionPath();  // "loadout-records\clean-apply.ini"

// The open-source line's mod: one archive, "mods\<name>.smod", which its game mounts whole. Its
// server looks for the archive by the mod's name in lower case and its client by the name given:
// both find it only under the lower-case name, which Play passes.
std::string OpenLineArchivePath(const std::string& modName);
std::string OpenLineModName(const std::string& modName);
// The open-source line's server reads the weapons' statistics from its own file at start.
inline constexpr std::string_view kOpenLineWeaponsPath = "configs\\weapons.ini";
// What loadout knows of the two files it writes for the open-source line, per mod, and where it
// keeps the user's own files that they replaced.
std::string OpenLineRecordPath(const std::string& modName);  // "loadout-records\<name>.open-line"
std::string OpenLineOriginalsFolder(const std::string& modName);  // "…\<name>.open-line-originals"

// The longest path Apply writes below ModOutputDir ("\gostek-gfx\Team2\ranny\biodro2.bmp").
inline constexpr std::size_t kLongestModFileTail = 35;
// The longest name a writer gives its temporary file beside a target:
// ".loadout-<id>-<token>-<count>".
inline constexpr std::size_t kLongestTemporarySuffix = 9 + 10 + 1 + 8 + 1 + 10;

// The longest path, relative to the game folder, that Apply and its record write for `modName`:
// a kept original of the longest file ("loadout-records\<name>.originals\…").
std::size_t LongestModPath(const std::string& modName);

// Whether `tail` is a plain path below the mod folder, as Apply writes them: "\" and names that
// are neither empty, "." nor "..", nor a Windows device's, without control characters, separators
// of another kind, a drive or a stream, short enough that the mod's file and its kept original are
// within the path limit. `folder` allows "\" alone, the mod folder itself. A record is outside
// input: a path that is not plain could name any file.
bool IsPlainModTail(std::string_view tail, const std::string& modName, bool folder);

// A path of the game folder as a person reads it: the OS's separator, and the mod's folders spelt
// as Apply makes them, one way (the copy lists spell Team Bravo's folder "Team2" and "team2").
std::string ShownModPath(std::string path);

// True for a path inside the mods folder.
bool IsInModsFolder(std::string_view path);

}  // namespace loadout
