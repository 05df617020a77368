// What one command line asks for, once parsed.
#pragma once

#include <string>
#include <vector>

namespace loadout::cli {

struct Options {
  std::string library;  // absolute
  std::string game;     // absolute, or empty for the current folder
  std::vector<std::string> sets;
  std::string selectionFile;  // absolute; empty for the stored selection
  std::string saveFile;       // absolute
  bool modifiedWeapons = false;
  bool noModifiedWeapons = false;
  bool clean = false;
  bool noClean = false;
  bool json = false;
  bool verbose = false;
  bool longForm = false;
  bool all = false;  // check: the whole library
  int keep = -1;     // as remembered for the game folder
  int newVariantSlot = 0;
  std::string importFolder;  // absolute
  std::vector<int> importSlots;
  bool dryRun = false;
  bool replace = false;
  std::string newVariantName;
};

}  // namespace loadout::cli
