// The mod's folder name comes from the library, which may come from anyone; it becomes a folder
// below "mods" and an argument on the game's command line, so it must be a plain name.
#pragma once

#include <string>
#include <utility>

namespace loadout {

// Why `modName` cannot be used, or empty when it can.
std::string ModNameRefusal(const std::string& modName);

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
