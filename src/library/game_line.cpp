/*
 * Converts a game line to its name and back through one shared table, picks the line from the
 * programs found in the game folder, and gives the mod's place and title for it.
 */
#include "library/game_line.h"

#include <array>
#include <string>

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Must stay in the order of GameLine's values: the value is the index, so "open" at 1 is kOpen.
constexpr std::array<std::string_view, 2> kNames = {"classic", "open"};

}  // namespace

std::string_view GameLineName(GameLine line) {
  return kNames[static_cast<std::size_t>(line)];
}

std::optional<GameLine> ParseGameLine(std::string_view name) {
  for (std::size_t at = 0; at < kNames.size(); ++at) {
    // The match is exact, case included: "Open" gives nullopt, not kOpen.
    if (kNames[at] == name) return static_cast<GameLine>(at);
  }
  return std::nullopt;
}

GameLine DetectGameLine(platform::Files& files) {
  if (files.IsFile(std::string(kGameProgram))) return GameLine::kClassic;
  const bool openProgram = files.IsFile("opensoldat") || files.IsFile("opensoldat.exe");
  return openProgram && files.IsFile("soldat.smod") ? GameLine::kOpen : GameLine::kClassic;
}

std::string LineTitle(const std::string& modTitle, const std::string& modName, GameLine line) {
  if (line == GameLine::kClassic) return modTitle;
  return modTitle + " (open-source game: " + platform::ShownPath(OpenLineArchivePath(modName)) +
         ")";
}

std::string ModPlacePath(const std::string& modName, GameLine line) {
  return line == GameLine::kOpen ? OpenLineArchivePath(modName) : ModOutputDir(modName);
}

}  // namespace loadout
