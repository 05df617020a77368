// Import: turns a mod folder into variants of the library, Apply read backwards. Each copy row
// whose mod file the mod holds gives its slot's variant file; the mod's weapon statistics file
// gives each weapon's stats.ini, and its weapon names list each weapon's name.txt. Each slot's
// variant is built in a folder of its own beside it and renamed into place whole.
#pragma once

#include <string>
#include <vector>

#include "apply/apply_report.h"
#include "library/per_slot.h"
#include "platform/files.h"

namespace loadout {

struct ImportRequest {
  std::string libraryRoot;
  std::string variant;       // the new variants' folder name in each slot
  PerSlot<bool> slotsAsked;  // the slots asked for; none set: every slot the mod has files for
  bool dryRun = false;       // write nothing; report what would be taken
  bool replace = false;      // a variant of that name is replaced whole instead of refused
};

struct SlotImport {
  bool made = false;                 // made (or, in a dry run, would be)
  std::string notMade;               // why not, when the slot was asked for or holds files
  std::vector<std::string> taken;    // variant files taken, tails as the rows spell them
  std::vector<std::string> missing;  // the slot's files the mod does not hold
  std::vector<std::string> skipped;  // mod files not taken, each with why
  bool statsTaken = false;
  // Lines of the weapon's section that give no statistic, each with why; the statistics the
  // section does not hold (the game's defaults).
  std::vector<std::string> statsNotTaken;
  std::vector<std::string> statsAbsent;
  bool nameTaken = false;    // from the mod's names list; else the weapon's own name
  std::string nameMissing;   // why the mod's names list gave no name
  std::string statsMissing;  // why no stats.ini was made, for a weapon slot with files
  bool replaced = false;     // an earlier variant of that name was replaced
  int sharedWith = 0;        // the slot whose variant, in the folder both read, serves this one
  // A team look's picture in the window, which no mod holds: the variant file it was copied from.
  std::string_view pictureFrom;
};

struct ImportReport {
  // Why nothing was done: a refused name, a mod folder that is not there or in the library, an
  // Apply of the mod at work (`busy`: a refusal that passes once it has finished).
  std::string refusal;
  bool busy = false;
  PerSlot<SlotImport> bySlot;
  // The mod's files that no slot reads: listed, never copied.
  std::vector<std::string> unclaimed;
  std::vector<WriteFailure> failures;

  bool Refused() const { return !refusal.empty(); }
  bool Succeeded() const { return !Refused() && failures.empty(); }
  int MadeCount() const;
};

// `files` has the mod folder as its working folder: the mod's files are read through it by their
// tails, and the library is written through it by absolute paths.
ImportReport ImportMod(platform::Files& files, const ImportRequest& request);

// The report as the window and the command line tell it: a line per slot, the unclaimed files,
// the failures; at most `maxLines` lines of files.
std::string ImportReportText(const ImportReport& report, const std::string& variant, bool dryRun,
                             std::size_t maxLines);

}  // namespace loadout
