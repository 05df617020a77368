// Apply: builds the mod folder below the working folder from the chosen variants and stores the
// selection. It runs every step even when earlier ones failed, and reports what happened.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assembly/apply_report.h"
#include "assembly/weapon_lists.h"
#include "platform/platform.h"

namespace loadout {

// The mod's folders below "mods\<ModName>", in the order they are made.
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

// "mods\" + ModName, relative to the working folder.
std::string ModOutputDir(const std::string& modName);

// Copies the slot's rows for its chosen variant, replacing targets.
void CopyVariantFiles(platform::Files& files, const ApplyInput& input, int slot,
                      ApplyReport& report);

// Refuses a ModName that is no plain folder name, writing nothing; otherwise makes the folders,
// writes or removes the weapon lists, copies slots 1 to 16 and writes the selection file.
ApplyReport Apply(platform::Files& files, const ApplyInput& input);

// The files each chosen variant lacks, without writing anything; "name.txt" and "stats.ini"
// count only when the weapon lists would be written.
std::array<std::vector<std::string>, kSlotCount> FindLackingFiles(platform::Files& files,
                                                                  const ApplyInput& input);

}  // namespace loadout
