// How many steps of a mod's history are kept.
#pragma once

namespace loadout {

inline constexpr int kDefaultHistorySteps = 10;
inline constexpr int kMaxHistorySteps = 1000;

}  // namespace loadout
