#include "history/history_index.h"

#include <algorithm>
#include <charconv>

#include "history/mod_record.h"
#include "history/open_line_record.h"
#include "history/record_fields.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "platform/text.h"

namespace loadout {

namespace history {

namespace {

// An index lists a few hundred entries; anything far larger is none.
constexpr std::size_t kMaxIndexBytes = 16 * 1024 * 1024;

// A path a step may name: the mod's files and folders, its record and kept copies, the game
// folder's clean option and the library's stored selection. An index is outside input: any other
// path could name any file.
bool IsStepPath(std::string_view path, const std::string& modName, const std::string& selection,
                bool folder) {
  const auto below = [&](const std::string& root) {
    return path.size() > root.size() && path.substr(0, root.size()) == root &&
           IsPlainModTail(path.substr(root.size()), modName, false);
  };
  if (below(ModOutputDir(modName)) || below(KeptOriginalsFolder(modName))) return true;
  if (IsOpenLinePath(path, modName, folder)) return true;
  if (folder) {
    return path == ModOutputDir(modName) || path == KeptOriginalsFolder(modName) ||
           path == kRecordsFolder;
  }
  return path == ModRecordPath(modName) || path == CleanOptionPath() || path == selection;
}

// The stored selection where the library moved with the game folder: an absolute path that ends in
// the selection file's name. What it leads to is the selection file of now.
bool IsMovedSelection(std::string_view path, const std::string& selection) {
  if (selection.empty() || path.empty() || path == selection) return false;
  const std::size_t cut = selection.find_last_of("\\/");
  const std::string_view name = std::string_view(selection).substr(cut + 1);
  const bool absolute = path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':');
  return absolute && path.size() > name.size() &&
         (path[path.size() - name.size() - 1] == '\\' ||
          path[path.size() - name.size() - 1] == '/') &&
         platform::EqualIgnoringAsciiCase(path.substr(path.size() - name.size()), name);
}

// A "file" line: an entry's number, what was there before, for a trade of places the incoming
// bytes, and its path. False for a line that is no index's.
bool ParseFileLine(const std::vector<std::string_view>& f, const std::string& modName,
                   const std::string& selection, Index& index) {
  if (f.size() != 4 && !(f.size() == 6 && f[2] == "swapped")) return false;
  int number = 0;
  if (!ParseNumber(f[1], number) || number < 0) return false;
  if (f[2] != "kept" && f[2] != "link" && f[2] != "new" && f[2] != "swapped") return false;
  const Before before = f[2] == "kept"      ? Before::kKept
                        : f[2] == "link"    ? Before::kLink
                        : f[2] == "swapped" ? Before::kSwapped
                                            : Before::kNew;
  platform::FileFingerprint incoming;
  if (before == Before::kSwapped &&
      (!ParseNumber(f[3], incoming.size) || !ParseNumber(f[4], incoming.hash, 16))) {
    return false;
  }
  std::string_view path = f.back();
  index.numbers.insert(number);
  if (IsMovedSelection(path, selection)) path = selection;
  if (!IsStepPath(path, modName, selection, false)) {
    index.refused.push_back(platform::Abridged(path, 200));
    return true;
  }
  Entry& entry = index.entries[number];
  entry.path = std::string(path);
  entry.before = before;
  entry.incoming = incoming;
  return true;
}

// A "done" line: an entry's last state.
bool ParseDoneLine(const std::vector<std::string_view>& f, Index& index) {
  if (f.size() != 3 && f.size() != 5) return false;
  int number = 0;
  if (!ParseNumber(f[1], number)) return false;
  const auto entry = index.entries.find(number);
  if (entry == index.entries.end()) return true;  // a refused entry's
  entry->second.afterKnown = true;
  entry->second.afterPresent = f[2] == "present";
  return !entry->second.afterPresent ||
         (f.size() == 5 && ParseNumber(f[3], entry->second.after.size) &&
          ParseNumber(f[4], entry->second.after.hash, 16));
}

// A line after the header; false for one that is no index's.
bool ParseIndexLine(std::string_view line, const std::string& modName, const std::string& selection,
                    Index& index) {
  const std::vector<std::string_view> f = TabFields(line);
  if (f[0] == "finished" && f.size() == 1) {
    index.step.finished = true;
  } else if (f[0] == "when" && f.size() == 2) {
    long long when = 0;
    if (!ParseNumber(f[1], when)) return false;
    index.step.when = static_cast<std::time_t>(when);
  } else if (f[0] == "kind" && f.size() == 2) {
    index.step.kind = std::string(f[1]);
  } else if (f[0] == "file") {
    return ParseFileLine(f, modName, selection, index);
  } else if (f[0] == "done") {
    return ParseDoneLine(f, index);
  } else if (f[0] == "folder" && f.size() == 3 && (f[1] == "made" || f[1] == "removed")) {
    if (!IsStepPath(f[2], modName, selection, true)) {
      index.refused.push_back(platform::Abridged(f[2], 200));
    } else {
      (f[1] == "made" ? index.madeFolders : index.removedFolders).emplace_back(f[2]);
    }
  } else if (!line.empty()) {
    return false;
  }
  return true;
}

// False for text that is no index. An entry with a path a step may not name is set apart.
bool ParseIndex(std::string_view text, const std::string& modName, const std::string& selection,
                Index& index) {
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (first) {
      if (line != kHeader) return false;
      first = false;
    } else if (!ParseIndexLine(line, modName, selection, index)) {
      return false;
    }
  }
  return !first;
}

}  // namespace

bool ReadIndex(platform::Files& files, const std::string& modName, const std::string& selection,
               int number, Index& index) {
  std::string text;
  if (!files.ReadBytes(StepFolder(modName, number) + kIndexName, text, kMaxIndexBytes).Done()) {
    return false;
  }
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  // A line the step was writing when it stopped (a full disk, a kill) is none.
  text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
  index.step.number = number;
  return ParseIndex(text, modName, selection, index);
}

std::string ExchangeLine(int entry, const platform::FileFingerprint& incoming,
                         const std::string& path) {
  return "file\t" + std::to_string(entry) + "\tswapped\t" + std::to_string(incoming.size) + "\t" +
         Hex(incoming.hash) + "\t" + path;
}

std::string DoneLine(int entry, bool present, const platform::FileFingerprint& after) {
  return "done\t" + std::to_string(entry) + "\t" +
         (present ? "present\t" + std::to_string(after.size) + "\t" + Hex(after.hash) : "absent");
}

}  // namespace history

}  // namespace loadout
