/*
 * Derives from a mod's name the paths of its output, records and kept originals, and checks or
 * tidies paths that others supply. Tails carry their own leading backslash, so they are appended
 * to a folder without a separator. IsPlainModTail keeps such a tail inside the folder it is
 * appended to.
 */
#include "library/game_layout.h"

#include <algorithm>

#include "library/mod_name.h"
#include "platform/files.h"
#include "platform/text.h"

namespace loadout {

std::string ModOutputDir(const std::string& modName) {
  return std::string(kModsFolder) + "\\" + modName;
}

std::string ModFilePath(const std::string& modName, const std::string& tail) {
  return ModOutputDir(modName) + tail;
}

std::string LaunchScriptPath(const std::string& modName) {
  return modName + ".bat";
}

std::string ApplyLockPath(const std::string& modName) {
  return ModOutputDir(modName) + std::string(kLockSuffix);
}

std::string ModRecordPath(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".record";
}

std::string KeptOriginalsFolder(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".originals";
}

std::string KeptOriginalPath(const std::string& modName, const std::string& tail) {
  return KeptOriginalsFolder(modName) + tail;
}

// The archive takes the lower-case name, while its record and originals keep the mod name as
// given.
std::string OpenLineArchivePath(const std::string& modName) {
  return std::string(kModsFolder) + "\\" + OpenLineModName(modName) + ".smod";
}

std::string OpenLineModName(const std::string& modName) {
  return platform::AsciiLower(modName);
}

std::string OpenLineRecordPath(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".open-line";
}

std::string OpenLineOriginalsFolder(const std::string& modName) {
  return std::string(kRecordsFolder) + "\\" + modName + ".open-line-originals";
}

std::string CleanOptionPath() {
  return std::string(kRecordsFolder) + "\\clean-apply.ini";
}

// A tail may be joined to the output folder or to the originals folder, so the longer of the two
// decides.
std::size_t LongestModPath(const std::string& modName) {
  return std::max(ModOutputDir(modName).size(), KeptOriginalsFolder(modName).size()) +
         kLongestModFileTail;
}

bool IsPlainModTail(std::string_view tail, const std::string& modName, bool folder) {
  // A lone backslash is the mod folder itself, accepted only where a folder is asked for.
  if (folder && tail == "\\") return true;
  if (tail.size() < 2 || tail.front() != '\\') return false;
  const std::size_t longest =
      std::max(ModOutputDir(modName).size(), KeptOriginalsFolder(modName).size());
  if (longest + tail.size() >= platform::kMaxPathLength) return false;
  // "\a\b" is checked as "a", then "b". The `<=` matters for "\a\": its last round starts at the
  // end, finds an empty name and refuses it.
  for (std::size_t start = 1; start <= tail.size();) {
    const std::size_t end = std::min(tail.find('\\', start), tail.size());
    const std::string_view name = tail.substr(start, end - start);
    if (name.empty() || name == "." || name == ".." || IsDeviceName(name)) return false;
    for (const char c : name) {
      // Unsigned, or bytes above 0x7f could turn negative and be refused as control characters.
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7f ||
          std::string_view("/:*?\"<>|").find(c) != std::string_view::npos) {
        return false;
      }
    }
    start = end + 1;
  }
  return true;
}

bool IsInModsFolder(std::string_view path) {
  // The backslash must follow at once, so a folder whose name merely begins like the mods folder
  // does not match. Letter case counts here.
  return path.size() > kModsFolder.size() && path.substr(0, kModsFolder.size()) == kModsFolder &&
         path[kModsFolder.size()] == '\\';
}

std::string ShownModPath(std::string path) {
  const std::string lower = platform::AsciiLower(path);
  for (const std::string_view folder : kOutputFolders) {
    if (folder.size() <= 1) continue;
    const std::string key = platform::AsciiLower(folder) + "\\";
    // Matches are sought in the lower-case copy and replaced in `path` at the same offset. That
    // holds because both have the same length and each replacement is as long as what it replaces.
    for (std::size_t at = lower.find(key); at != std::string::npos;
         at = lower.find(key, at + key.size())) {
      path.replace(at, folder.size(), folder);
    }
  }
  return platform::ShownPath(std::move(path));
}

}  // namespace loadout
