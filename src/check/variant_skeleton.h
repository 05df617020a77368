// A new variant to fill in: its folders, its name and statistics files, and a list of every file
// the slot reads with what each is, so that a mod maker knows the names before drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apply/apply_report.h"
#include "platform/files.h"

namespace loadout {

// What a file the slot reads is, from its path in the variant folder.
std::string FileRole(std::string_view sourceTail);

// FILES.txt: a line per file the slot reads, its path in the variant folder and what it is.
std::string VariantFilesText(int slot);

struct SkeletonReport {
  std::string folder;   // the variant folder, made or refused
  std::string refusal;  // why nothing was made
  std::vector<WriteFailure> failures;
  bool Made() const { return refusal.empty() && failures.empty(); }
};

// Makes <libraryRoot>\<slot folder>\<name>\ with the slot's folders, FILES.txt and, for a weapon,
// name.txt (the weapon's name) and stats.ini (`stats`). A name taken or refused makes nothing; a
// failed write takes back what was made.
SkeletonReport MakeVariantSkeleton(platform::Files& files, const std::string& libraryRoot, int slot,
                                   const std::string& name, const std::vector<std::string>& stats);

}  // namespace loadout
