// A weapon variant's own text files, "name.txt" and "stats.ini", read the one way that Apply, the
// window's summaries and every other reader share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace loadout {

struct VariantLines {
  std::vector<std::string> lines;  // as many as asked for; empty where the file has none
  bool present = false;            // the file was there to be read
  // Why the file could not be read as text (a special file, a line past the limit); its lines
  // are then all empty.
  std::string problem;

  bool Lacking() const { return !present || !problem.empty(); }
};

// The first `count` lines of the slot's variant's file at `tail` (kVariantNameFile or
// kVariantStatsFile).
VariantLines ReadVariantLines(platform::Files& files, const std::string& libraryRoot, int slot,
                              const std::string& variant, std::string_view tail, std::size_t count);

// The nine statistics: the first nine lines of "stats.ini".
VariantLines ReadVariantStats(platform::Files& files, const std::string& libraryRoot, int slot,
                              const std::string& variant);

// The weapon's name in the game from the first line of "name.txt": that line, where it is
// exactly "0" the variant's folder name.
std::string GameName(const std::string& firstLine, const std::string& variant);

}  // namespace loadout
