// The options of a game folder that its Applies remember: whether Apply also removes the files
// that earlier variants left in the mod, and how many steps each mod's history keeps.
#pragma once

#include "platform/files.h"

namespace loadout {

inline constexpr int kDefaultHistorySteps = 10;
inline constexpr int kMaxHistorySteps = 1000;

struct GameOptions {
  bool clean = false;  // off unless set
  int historySteps = kDefaultHistorySteps;
  bool operator==(const GameOptions& other) const {
    return clean == other.clean && historySteps == other.historySteps;
  }
};

GameOptions ReadGameOptions(platform::Files& files);
platform::Result WriteGameOptions(platform::Files& files, const GameOptions& options);

inline bool ReadCleanOption(platform::Files& files) {
  return ReadGameOptions(files).clean;
}

}  // namespace loadout
