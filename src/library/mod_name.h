// The mod's folder name comes from the library, which may come from anyone; it becomes a folder
// below "mods" and an argument on the game's command line, so it must be a plain name.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace loadout {

// Characters no plain name of the tool's (the mod's, a variant's) may hold: they would make it a
// path, or change the launch script's command line.
inline constexpr std::string_view kForbiddenNameCharacters = "\\/:*?\"<>|&^%!";

// Whether Windows keeps `name` for a device (CON, NUL, COM1 …), with or without an extension: a
// file of that name cannot be made or opened there.
bool IsDeviceName(std::string_view name);

// Why `modName` cannot be used, or empty when it can.
std::string ModNameRefusal(const std::string& modName);

// The longest mod name whose files stay within the path limit in a game folder whose own path
// has `gameFolderLength` characters; 0 for the paths relative to the game folder alone.
std::size_t LongestModName(std::size_t gameFolderLength);

// Why `modName`, a name ModNameRefusal takes, is too long in `gameFolder` (an absolute path):
// on Windows the whole path counts. Empty when it fits.
std::string ModNameRefusalIn(const std::string& modName, const std::string& gameFolder);

// The mod name with its verdict, decided once where the name is read, so that every command and
// the window see the same one.
class CheckedModName {
 public:
  CheckedModName() : CheckedModName(std::string()) {}
  explicit CheckedModName(std::string text)
      : text_(std::move(text)), refusal_(ModNameRefusal(text_)) {}

  const std::string& Text() const { return text_; }
  // Why the name cannot be used; empty when it can.
  const std::string& Refusal() const { return refusal_; }
  bool Usable() const { return refusal_.empty(); }

 private:
  std::string text_;
  std::string refusal_;
};

}  // namespace loadout
