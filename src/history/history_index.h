// A step's index, shared by the recording of a step and its undo: what the step changed, entry by
// entry, as the step wrote it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_steps.h"

namespace loadout::history {

inline constexpr std::string_view kHeader = "loadout history 1";
inline constexpr char kIndexName[] = "\\index.txt";

// kSwapped: the new file was written as the kept one, to trade places with the old file; until
// it has, the kept file holds the incoming bytes.
enum class Before { kKept, kNew, kLink, kSwapped };

struct Entry {
  std::string path;
  Before before = Before::kNew;
  platform::FileFingerprint incoming;  // of a kSwapped entry
  bool afterKnown = false;
  bool afterPresent = false;
  platform::FileFingerprint after;
};

struct Index {
  HistoryStep step;
  std::map<int, Entry> entries;
  // Every entry's number, the refused ones' too.
  std::set<int> numbers;
  std::vector<std::string> madeFolders;
  std::vector<std::string> removedFolders;
  std::vector<std::string> refused;
};

// Reads step `number`'s index; false when it has none or it is no index. An entry with a path a
// step may not name is set apart in `refused`. The stored selection is named by its path
// (`selection`) or, where the library was moved with the game folder, by a path that ends in its
// name. A last line without its line end is one a step was writing when it stopped: passed over.
bool ReadIndex(platform::Files& files, const std::string& modName, const std::string& selection,
               int number, Index& index);

// The index line of an entry whose new file trades places with the old one.
std::string ExchangeLine(int entry, const platform::FileFingerprint& incoming,
                         const std::string& path);

// The index line of an entry's last state.
std::string DoneLine(int entry, bool present, const platform::FileFingerprint& after);

}  // namespace loadout::history
