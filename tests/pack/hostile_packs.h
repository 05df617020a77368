// Packs that carry each kind of harm a pack from outside could, with what the refusal tells.
#pragma once

#include <string>
#include <vector>

namespace loadout {

struct HostilePack {
  const char* what;
  std::string zip;
  const char* told;
};

std::vector<HostilePack> HostilePacks();

}  // namespace loadout
