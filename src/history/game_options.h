// The options of a game folder that its Applies remember: whether Apply also removes the files
// that earlier variants left in the mod, and how many steps each mod's history keeps; and the game
// line the window was told to serve there.
#pragma once

#include <optional>

#include "library/game_line.h"
#include "platform/files.h"

namespace loadout {

inline constexpr int kDefaultHistorySteps = 10;
inline constexpr int kMaxHistorySteps = 1000;

struct GameOptions {
  bool clean = false;  // off unless set
  int historySteps = kDefaultHistorySteps;
  std::optional<GameLine> line;  // none chosen: the one the folder holds
  bool operator==(const GameOptions& other) const {
    return clean == other.clean && historySteps == other.historySteps && line == other.line;
  }
};

GameOptions ReadGameOptions(platform::Files& files);
platform::Result WriteGameOptions(platform::Files& files, const GameOptions& options);

inline bool ReadCleanOption(platform::Files& files) {
  return ReadGameOptions(files).clean;
}

// Stores the clean option and the history's steps as an Apply used them, the rest kept; nothing
// when they are stored already.
std::optional<platform::Result> RememberApplyOptions(platform::Files& files, bool clean,
                                                     int historySteps);

// The line served in the game folder: the one chosen there, or the one it holds.
GameLine ServedLine(platform::Files& files);

}  // namespace loadout
