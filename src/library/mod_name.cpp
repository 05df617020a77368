/*
 * Decides whether a mod's name can be used, and words the reason when it cannot. ModNameRefusal
 * judges the name alone, on every system, and the first test that fails gives the text.
 * ModNameRefusalIn adds the length of the game folder, which counts only on Windows, so a name
 * that passes the first can still fail the second. Both quote the limit that LongestModName works
 * out.
 */
#include "library/mod_name.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "library/game_layout.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"

namespace loadout {

namespace {

std::string Quoted(const std::string& name) {
  return "\"" + platform::Abridged(name) + "\"";
}

}  // namespace

bool IsDeviceName(std::string_view name) {
  static constexpr std::array<std::string_view, 22> kDeviceNames = {
      "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
      "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  // Only the part before the first dot counts: "nul.tar.gz" is a device, "COM10" is not. Without a
  // dot, find gives npos and the whole name is compared.
  const std::string_view stem = name.substr(0, name.find('.'));
  for (const std::string_view device : kDeviceNames) {
    if (platform::EqualIgnoringAsciiCase(stem, device)) return true;
  }
  return false;
}

std::size_t LongestModName(std::size_t gameFolderLength) {
  // The length of everything but the name. A game folder of 20 characters adds 60: itself, one
  // separator and the 39 of the longest temporary suffix.
  const std::size_t fixed =
      LongestModPath("") +
      (gameFolderLength == 0 ? 0 : gameFolderLength + 1 + kLongestTemporarySuffix);
  // A path must stay below the limit, hence the 1 taken off. The comparison comes first because
  // the unsigned subtraction would wrap round to a huge length.
  return fixed >= platform::kMaxPathLength ? 0 : platform::kMaxPathLength - 1 - fixed;
}

std::string ModNameRefusalIn(const std::string& modName, const std::string& gameFolder) {
  // Windows counts the whole path, the game folder's and the temporary names' included.
  if (!platform::IsWindows() || modName.size() <= LongestModName(gameFolder.size())) return {};
  return "The mod name \"" + platform::Abridged(modName) + "\" in mod.ini is " +
         std::to_string(modName.size()) + " characters long: in the game folder " + gameFolder +
         " the mod's files would pass the path limit of " +
         std::to_string(platform::kMaxPathLength - 1) + " characters; a mod name may have " +
         std::to_string(LongestModName(gameFolder.size())) + " there.";
}

std::string ModNameRefusal(const std::string& modName) {
  const std::string lead = "The mod name " + Quoted(modName) + " in mod.ini ";
  if (modName.empty()) return "The mod name in mod.ini (its second line) is empty.";
  if (modName == "." || modName == "..") return lead + "is not a folder name.";
  // Refused on every build: a mod made on Linux must load on Windows too.
  if (IsDeviceName(modName)) {
    return lead + "is the name of a device on Windows, where no folder or file can have it.";
  }
  if (LongestModPath(modName) >= platform::kMaxPathLength) {
    return lead + "is " + std::to_string(modName.size()) +
           " characters long: the mod's files and the copies loadout keeps would pass the path "
           "limit of " +
           std::to_string(platform::kMaxPathLength - 1) + " characters; a mod name may have " +
           std::to_string(LongestModName(0)) + ".";
  }
  for (const char c : modName) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters,
    // refusing names with accented letters in UTF-8.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "%u", byte);
      return lead + "holds a control character (code " + code + ").";
    }
    if (kForbiddenNameCharacters.find(c) != std::string_view::npos) {
      return lead + "holds \"" + std::string(1, c) +
             "\", which cannot stand in a folder name or on the game's command line.";
    }
  }
  return {};
}

}  // namespace loadout
