// The open-source game line's own archive reader (physfs) as the judge of an archive that Apply
// wrote: it mounts GAME/mods/<ModName>.smod at mods/<ModName>/ as the game does, and looks up each
// file the library's stored selection means to write by the path the game asks for. Each must be
// found with the variant's bytes and under no other letter case; the mod's statistics file must be
// absent, since the game never reads it from a mod. Every file the archive holds must be one the
// game asks for (PATHS, one a line), its names list or its mod.ini.
//
//   open_line_judge GAME LIBRARY PATHS
//
// Exit 0 when the archive passes, 1 with a line per finding when it does not.
#include <physfs.h>

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "apply/apply_plan.h"
#include "apply/open_line_archive.h"
#include "apply/weapon_lists.h"
#include "archive/game_read.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/selection.h"
#include "platform/os_files.h"

namespace {

using namespace loadout;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The path the game asks for a mod file at `tail` ("\gostek-gfx\Team2\klata.bmp"): its folders in
// lower case, the file's own name as it is.
std::string GamePath(std::string_view tail) {
  std::string path(tail.substr(1));
  const std::size_t file = path.rfind('\\') + 1;
  for (std::size_t at = 0; at < path.size(); ++at) {
    if (path[at] == '\\') path[at] = '/';
    if (at < file) path[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[at])));
  }
  return path;
}

// What the stored selection means the archive to hold: each name with its bytes, the last write of
// a name winning as in the mod folder.
std::map<std::string, std::string> Expected(platform::Files& files, const ApplyInput& input) {
  ApplyReport report;
  WeaponLists lists;
  if (input.selection.useModifiedWeapons) lists.names = WeaponNamesText(files, input, report);
  std::map<std::string, std::string> expected;
  for (const PlannedWrite& write : PlannedWrites(input, lists)) {
    if (write.tail == kWeaponStatsTail) continue;  // the server's, never the mod's
    const std::string name = GamePath(write.tail);
    if (!OpenGameReads(name)) continue;  // left out, and the listing below holds that
    std::string bytes;
    if (write.content != nullptr) {
      expected[name] = *write.content;
    } else if (files.ReadBytes(write.source, bytes, platform::kMaxCopySize).Done()) {
      expected[name] = bytes;
    }
  }
  return expected;
}

// Every file below `folder` of the mounted archive, by its path below `root`.
void ListFiles(const std::string& root, const std::string& folder,
               std::vector<std::string>& found) {
  char** names = PHYSFS_enumerateFiles((root + folder).c_str());
  for (char** name = names; name != nullptr && *name != nullptr; ++name) {
    const std::string path = folder.empty() ? *name : folder + "/" + *name;
    PHYSFS_Stat stat{};
    if (PHYSFS_stat((root + path).c_str(), &stat) != 0 &&
        stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
      ListFiles(root, path, found);
    } else {
      found.push_back(path);
    }
  }
  PHYSFS_freeList(names);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: open_line_judge GAME LIBRARY PATHS\n";
    return 2;
  }
  const std::string game = argv[1];
  platform::OsFiles files;
  ApplyInput input;
  input.libraryRoot = argv[2];
  input.modName = ReadModDescription(files, input.libraryRoot).ModName;
  ReadSelectionFile(files, input.libraryRoot, input.selection);
  const std::string name = OpenLineModName(input.modName.Text());
  const std::string archive = game + "/mods/" + name + ".smod";
  const std::string root = "mods/" + name + "/";

  if (PHYSFS_init(argv[0]) == 0 || PHYSFS_mount(archive.c_str(), root.c_str(), 0) == 0) {
    std::cerr << archive << ": " << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()) << "\n";
    return 1;
  }
  int findings = 0;
  const std::map<std::string, std::string> expected = Expected(files, input);
  for (const auto& [entry, bytes] : expected) {
    std::string found;
    if (!test::ReadGameFile(root + entry, found)) {
      std::cout << "missing\t" << entry << "\n";
      ++findings;
    } else if (found != bytes) {
      std::cout << "differs\t" << entry << "\n";
      ++findings;
    }
    if (Upper(entry) != entry && PHYSFS_exists((root + Upper(entry)).c_str()) != 0) {
      std::cout << "found under another case\t" << Upper(entry) << "\n";
      ++findings;
    }
  }
  std::set<std::string> asked{"txt/weaponnames.txt", "mod.ini"};
  std::ifstream paths(argv[3]);
  for (std::string path; std::getline(paths, path);) asked.insert(path);
  std::vector<std::string> held;
  ListFiles(root, "", held);
  for (const std::string& path : held) {
    if (asked.count(path) == 0) {
      std::cout << "holds\t" << path << ", which the game never asks for\n";
      ++findings;
    }
  }
  if (PHYSFS_exists((root + "weapons.ini").c_str()) != 0) {
    std::cout << "holds\tweapons.ini, which the game never reads from a mod\n";
    ++findings;
  }
  PHYSFS_deinit();
  std::cout << "judged " << expected.size() << " files of " << held.size() << " in " << archive
            << ": " << findings << " findings\n";
  return findings == 0 && !expected.empty() ? 0 : 1;
}
