// What a mod folder holds of each slot's files, read the way Apply writes them: the plan of the
// variants an import makes.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/import.h"
#include "platform/files.h"

namespace loadout {

// A weapon list holds a few kilobytes; anything far larger is no list of the game's.
inline constexpr std::size_t kMaxListBytes = 1024 * 1024;

// "\a\b" as a path below the mod folder, the working folder.
std::string InMod(std::string_view tail);

// What the mod folder holds: the files below it that no row writes, as tails, and its plain files
// (regular, no link, as the listing tells them) by lower-case tail, where a row finds its file
// without a call.
struct ModFiles {
  std::vector<std::string> unclaimed;
  std::unordered_map<std::string, std::string> plain;  // an empty tail: two spellings, asked for
};

// Walks the mod below `tail`; folders that are links are not entered.
void Walk(platform::Files& files, const std::string& tail, ModFiles& found);

// A file the variant will hold: where it comes from in the mod, as found there, its tail in the
// variant, the row's spelling of the mod file, and the variant file's tail in lower case.
struct Planned {
  std::string modTail;
  std::string_view source;
  std::string_view destination;
  std::string_view key;
};

// A mod file that gives the same variant file as an earlier one of the slot: it is taken only if
// it holds the same bytes.
struct Twin {
  std::string modTail;
  std::string_view destination;
  std::size_t earlier;  // in SlotPlan::files
};

struct SlotPlan {
  std::vector<Planned> files;
  std::vector<Twin> twins;
  std::vector<std::string> stats;  // empty: none taken
  std::string name;
  bool hasName = false;
  std::string_view picture;  // the variant file made from the first file taken; empty: none
};

// The fingerprints of the mod files a slot takes, by lower-case variant file.
using Prints = std::unordered_map<std::string_view, platform::FileFingerprint>;

// What the mod holds of the slot's files; fills the report's lists of taken, missing and skipped.
SlotPlan PlanSlot(platform::Files& files, const ModFiles& found, int slot, SlotImport& result);

// One of the mod's two lists, read whole: its text and its lines without their ends, or why it
// was not read (`unread`).
struct ModList {
  std::string text;
  std::vector<std::string> lines;
  std::string unread;
};

// The list at `tail`; `absent` says that the mod has none.
ModList ReadModList(platform::Files& files, std::string_view tail, std::string_view absent);

// The weapon's statistics and name from the mod's two lists; without a names list, the weapon's
// own name.
void PlanLists(const ModList& stats, const ModList& names, int slot, SlotPlan& plan,
               SlotImport& result);

// Reads the fingerprints the copies did not give.
void ReadPrints(platform::Files& files, const SlotPlan& plan, Prints& prints);

// A twin that differs from the file taken, or cannot be read, is told and not taken.
void CheckTwins(platform::Files& files, const SlotPlan& plan, const Prints& prints,
                SlotImport& result);

}  // namespace loadout
