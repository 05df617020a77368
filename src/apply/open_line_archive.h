// The mod as the open-source game line reads it: one zip archive, "mods\<ModName>.smod", with the
// game's folders at its root. The game finds a mod's folders by their lower-case names, its sounds
// and animations by their exact names, and never reads a mod's statistics file (its server reads
// its own).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apply/apply_report.h"
#include "apply/mod_writes.h"
#include "archive/zip_archive.h"
#include "platform/files.h"

namespace loadout {

// The archive's name for the mod's file at `tail` ("\gostek-gfx\Team2\ranny\klata.bmp" gives
// "gostek-gfx/team2/ranny/klata.bmp"); empty for a file the open line never reads from a mod.
std::string OpenLineEntryName(std::string_view tail);

// Whether the open-source game ever asks for the archive entry `entryName`
// ("weapons-gfx/fire2.bmp" it never does).
bool OpenGameReads(std::string_view entryName);

// The files of the plan as the archive holds them: each named as the game asks for it, and read
// (the lists' content as planned). A file the game never reads is left out and named once in
// `report`. Where two rows write one name, the later one's file is taken,
// as in the mod folder. A file a chosen variant lacks is noted in `report`: on this line the game
// takes it from its base content.
std::vector<archive::ZipEntry> OpenLineModFiles(platform::Files& files,
                                                const std::vector<PlannedWrite>& planned,
                                                ApplyReport& report);

// The mod's archive: the entries of `base` (the user's own archive, empty for none) with `files`
// over them. A base entry at a name one of `files` takes, in any letter case, is left out: the game
// matches pictures' names without regard to case, and would take either.
archive::ZipPacked BuildOpenLineArchive(const std::string& base,
                                        const std::vector<archive::ZipEntry>& files);

}  // namespace loadout
