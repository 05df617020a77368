/*
 * Sorts the outcome of each step into written paths, failures and files a variant lacks.
 */
#include "assembly/apply_report.h"

#include <algorithm>

#include "library/game_layout.h"

namespace loadout {

std::size_t ApplyReport::LackingCount() const {
  std::size_t count = 0;
  for (const auto [slot, files] : lacking) count += files.size();
  return count;
}

void ApplyReport::Record(const std::string& path, const platform::Result& result) {
  if (result.Done()) {
    written.push_back(path);
    return;
  }
  Fail(path, result.reason);
}

// With the mods folder missing, its failures are only counted; Apply turns the count into one
// entry. Paths elsewhere are still listed.
void ApplyReport::Fail(const std::string& path, const std::string& reason) {
  if (modsFolderMissing && IsInModsFolder(path)) {
    ++writesIntoMissingMods;
    return;
  }
  failures.push_back({path, reason});
}

void ApplyReport::Lacks(int slot, std::string_view tail) {
  // One leading backslash goes, so that "\a.txt" and "a.txt" count as the same file and are listed
  // once.
  if (!tail.empty() && tail.front() == '\\') tail.remove_prefix(1);
  auto& files = lacking[slot];
  if (std::find(files.begin(), files.end(), tail) == files.end()) files.emplace_back(tail);
}

}  // namespace loadout
