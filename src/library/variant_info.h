// What a variant is, at a glance: its name in the game and its nine statistics, beside those of
// the variant applied last, and what the game would make of its statistics.
#pragma once

#include <string>
#include <vector>

#include "library/stat_rules.h"
#include "platform/files.h"

namespace loadout {

struct VariantInfo {
  std::string gameName;            // name.txt's first line; the folder name where it is "0"
  std::vector<std::string> stats;  // stats.ini's first nine lines; empty for teams
  std::vector<StatFinding> findings;
};

// Reads a weapon variant's name and statistics; a team variant's name is its folder name.
VariantInfo ReadVariantInfo(platform::Files& files, const std::string& libraryRoot, int slot,
                            const std::string& variant);

// One line of a variant's summary: "In the game" and its name, then each statistic's key and
// value, with the value of the variant applied last where that differs.
struct SummaryLine {
  std::string label;
  std::string value;   // "(default)" for an empty statistic
  std::string before;  // the applied variant's value, where it differs; else empty
  bool changed = false;
};

// A team's summary is its name alone. `applied` is null when no variant was applied.
std::vector<SummaryLine> VariantSummary(int slot, const VariantInfo& chosen,
                                        const VariantInfo* applied);

}  // namespace loadout
