// The steps of a mod's history as they lie on disk: "loadout-records\<mod>.history\<N>", each a
// folder with the files the step kept and an index that names what the step changed.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "library/failures.h"
#include "platform/files.h"

namespace loadout {

std::string HistoryFolder(const std::string& modName);  // "loadout-records\<name>.history"

struct HistoryStep {
  int number = 0;
  std::time_t when = 0;
  std::string kind;  // "apply", "clean apply", "restore"
  bool finished = false;
  int filesKept = 0;
  std::uint64_t bytesKept = 0;  // the kept files' sizes
};

// Drops every step kept for the mod.
void DropHistory(platform::Files& files, const std::string& modName,
                 std::vector<WriteFailure>& failures);

// The steps kept for the mod, oldest first. The stored selection a step kept is counted where
// `selection` names its file.
std::vector<HistoryStep> ReadHistory(platform::Files& files, const std::string& modName,
                                     const std::string& selection = {});

namespace history {

std::string StepFolder(const std::string& modName, int number);
// The name of the entry's file kept in the step's folder.
std::string KeptName(const std::string& step, int entry);
// The step numbers kept for the mod, in order.
std::vector<int> StepNumbers(platform::Files& files, const std::string& modName);

// Removes a step's folder and all in it, its index first: a step folder without one is what is
// left of a step dropped part-way, and no undo reads it.
void DropStep(platform::Files& files, const std::string& step, std::vector<WriteFailure>& failures);

}  // namespace history

}  // namespace loadout
